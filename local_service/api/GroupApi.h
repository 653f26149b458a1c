#pragma once

#include "local_service/http/Router.h"

namespace norvi::local {

class Database;

/// Each account's text-correction groups. Its copies of the presets can be changed, but not deleted.
class GroupApi {
public:
    explicit GroupApi(Database& database);

    void addRoutes(Router& router);
    Result<> addMissingPresets(const QString& account);
    /// The prompt of the group that lists the application, the user's own before a preset; empty without one.
    Result<QString> promptFor(const QString& account, const QString& appId);

private:
    Result<Json> list(const Call& call);
    Result<> create(const Call& call);
    Result<> update(const Call& call);
    Result<> remove(const Call& call);

    Database& m_database;
};

} // namespace norvi::local
