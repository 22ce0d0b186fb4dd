/*
 * Builds the command-line options with the current service hosts as their defaults, then writes
 * each parsed value back into the shared host settings. An option left out therefore keeps the
 * value the hosts already held.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "service/endpoints.h"

namespace tallimo {

void ApplyCommandLine(const QCoreApplication& app) {
  TServiceHosts& hosts = ServiceHosts();
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Orvanta Tallimo, the administration console of the Orvanta backup service."));
  parser.addHelpOption();
  parser.addVersionOption();
  // Each URL option's default is the host's present value, so parser.value returns that same value
  // when the option is absent.
  const QCommandLineOption api(QStringLiteral("api-url"),
                               QStringLiteral("The service's API host (directory and admin endpoints)."),
                               QStringLiteral("URL"), hosts.ApiUrl);
  const QCommandLineOption report(QStringLiteral("report-url"), QStringLiteral("The report host."),
                                  QStringLiteral("URL"), hosts.ReportUrl);
  const QCommandLineOption extranet(QStringLiteral("extranet-url"), QStringLiteral("The extranet host."),
                                    QStringLiteral("URL"), hosts.ExtranetUrl);
  // --ca-file has no default, so without it CaFile is overwritten with an empty string.
  const QCommandLineOption caFile(
      QStringLiteral("ca-file"),
      QStringLiteral("An extra trusted certificate authority (PEM) for a private service."),
      QStringLiteral("FILE"));
  parser.addOptions({api, report, extranet, caFile});
  // process() ends the program itself for --help, --version or an option it cannot parse, so the
  // assignments below run only for a valid command line.
  parser.process(app);
  hosts.ApiUrl = parser.value(api);
  hosts.ReportUrl = parser.value(report);
  hosts.ExtranetUrl = parser.value(extranet);
  hosts.CaFile = parser.value(caFile);
}

}  // namespace tallimo
