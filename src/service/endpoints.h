#pragma once

#include <QString>

namespace tallimo {

// Where the service lives. Filled once at start from the build defaults and the command line;
// tests point it at their own service.
struct TServiceHosts {
  QString ApiUrl;       // directory and admin endpoints
  QString ReportUrl;    // report endpoint
  QString ExtranetUrl;  // extranet page and invoicing endpoint
  QString CaFile;       // extra trusted certificate authority (PEM), empty for none
};

TServiceHosts& ServiceHosts();

// Endpoint base URLs; a command URL is a base followed directly by the command name.
QString DirectoryEndpoint();  // ".../Scripts2/VENKX20.dll/"
QString AdminEndpoint();      // ".../Scripts2/KX_ISAPI20.dll/"
QString ReportEndpoint();     // ".../Reportapp/Report2/GetReport/"
QString InvoicingEndpoint();  // ".../scripts/RS_INVOICE.dll/"
QString ExtranetPage();       // ".../extranet/"

}  // namespace tallimo
