/*
 * Keeps one shared set of service host URLs and builds each endpoint base from the current values.
 * A change made through the returned reference therefore shows in every later endpoint call.
 */
#include "service/endpoints.h"

#include "build_config.h"

namespace tallimo {
namespace {

QString WithoutTrailingSlash(QString url) {
  while (url.endsWith(u'/')) url.chop(1);
  return url;
}

}  // namespace

TServiceHosts& ServiceHosts() {
  // Initialised from the build defaults on the first call only; CaFile starts empty.
  static TServiceHosts hosts{QString::fromUtf8(build::kDefaultApiUrl),
                             QString::fromUtf8(build::kDefaultReportUrl),
                             QString::fromUtf8(build::kDefaultExtranetUrl), QString()};
  return hosts;
}

QString DirectoryEndpoint() {
  return WithoutTrailingSlash(ServiceHosts().ApiUrl) + QStringLiteral("/Scripts2/VENKX20.dll/");
}
QString AdminEndpoint() {
  return WithoutTrailingSlash(ServiceHosts().ApiUrl) + QStringLiteral("/Scripts2/KX_ISAPI20.dll/");
}
QString ReportEndpoint() {
  return WithoutTrailingSlash(ServiceHosts().ReportUrl) + QStringLiteral("/Reportapp/Report2/GetReport/");
}
QString InvoicingEndpoint() {
  return WithoutTrailingSlash(ServiceHosts().ExtranetUrl) + QStringLiteral("/scripts/RS_INVOICE.dll/");
}
QString ExtranetPage() {
  return WithoutTrailingSlash(ServiceHosts().ExtranetUrl) + QStringLiteral("/extranet/");
}

}  // namespace tallimo
