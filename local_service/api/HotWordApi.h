#pragma once

#include "local_service/http/Router.h"

namespace norvi::local {

class Database;

/// Each account's hot words, in the order they were added.
class HotWordApi {
public:
    explicit HotWordApi(Database& database);

    void addRoutes(Router& router);

private:
    Result<> add(const Call& call);
    Result<> remove(const Call& call);
    Result<Json> list(const QString& account);

    Database& m_database;
};

} // namespace norvi::local
