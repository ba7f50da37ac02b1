/*
 * Chooses between an address from the current settings and a page shipped with the game. Settings
 * are read afresh on each call, so a page address follows whatever Settings::SetCurrent last
 * stored.
 */
#include "game/core/WebPages.h"

#include <filesystem>

#include "engine/Application.h"
#include "engine/PercentEncoding.h"
#include "engine/Resources.h"
#include "game/core/Settings.h"

namespace Lexigrove::Utils {
namespace {

std::string SiteOr(const std::string& path, const std::string& shippedFile) {
  const std::string& site = Settings::Current().dataRequestSite;
  if (site.empty()) return WebPages::ShippedPage(shippedFile);
  std::string base = site;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The trailing slashes are gone by now and path brings its own, so a site ending in "//" still
  // gets a single slash before "license".
  return base + path;
}

}  // namespace

std::string WebPages::ShippedPage(const std::string& fileName) {
  std::error_code ec;
  std::filesystem::path root = std::filesystem::absolute(Engine::Resources::Root(), ec);
  // The error_code overload does not throw; on failure the root is used as given.
  if (ec) root = Engine::Resources::Root();
  // The path percent-encoded, its slashes kept.
  return "file://" + Engine::PercentEncode((root.lexically_normal() / "web" / fileName).string(), "/");
}

std::string WebPages::TermsPage() {
  return SiteOr("/license", "license.html");
}

std::string WebPages::AdConsentPage() {
  return SiteOr("/ad_consent", "ad_consent.html");
}

std::string WebPages::DataRequestPage() {
  const std::string& site = Settings::Current().dataRequestSite;
  return site.empty() ? ShippedPage("data-request.html") : site;
}

std::string WebPages::MoreAppsPage() {
  const std::string& page = Settings::Current().moreAppsAddress;
  // The query can be appended blindly because ParseSettings refuses a more-apps address containing
  // ? or #.
  return (page.empty() ? ShippedPage("indexWK.html") : page) + "?app=" + Engine::Application::identifier();
}

}  // namespace Lexigrove::Utils
