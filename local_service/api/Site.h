#pragma once

namespace norvi::local {

class Router;

/// The home page, the account page and the update check.
void addSiteRoutes(Router& router);

} // namespace norvi::local
