#pragma once
// The addresses of the game's web pages. The settings name the publisher's
// site (terms, ad consent, data request) and the more-apps page; where they
// leave an address empty, the game's own pages shipped under assets/web
// stand in.
#include <string>

namespace Lexigrove::Utils {

class WebPages {
 public:
  WebPages() = delete;
  // The data-request site with "/license", or the shipped terms page.
  static std::string TermsPage();
  // The data-request site with "/ad_consent", or the shipped ad-consent page.
  static std::string AdConsentPage();
  // The data-request page's base address (a query follows it), or the shipped one.
  static std::string DataRequestPage();
  // The more-apps page with "?app=" and the app's bundle identifier.
  static std::string MoreAppsPage();
  // A file:// address of a page shipped under assets/web.
  static std::string ShippedPage(const std::string& fileName);
};

}  // namespace Lexigrove::Utils
