/*
 * Lists, creates, changes and deletes correction groups over the cloud API. Creation posts to the
 * groups path itself; the other calls go through `callFor`, which adds one path segment. Changes
 * wrap the caller's completion in `logChange`, which logs the answer and turns a "no" into a
 * failure.
 */
#include "api/TextCorrectionService.h"

#include "api/ServiceCall.h"
#include "api/Urls.h"
#include "util/Logger.h"

namespace norvi {

namespace {

constexpr auto kGroupsPath = "/textcorrection/groups";
// Only a log tag is set, so errors are logged but reach the caller unchanged.
constexpr ServiceErrors kErrors{.logTag = "[TextCorrection] "};

void logCount(const std::vector<TextCorrectionGroup>& groups)
{
    Logger::info(QString("[TextCorrection] 获取分组列表成功，共 %1 个分组").arg(groups.size()));
}

/// Logs the start of a change now, and its answer when that comes.
Completion<bool> logChange(const QString& change, const QString& subject, Completion<> done)
{
    const QString line = "[TextCorrection] " + change;
    Logger::info(line + ": " + subject);
    // The observer sees the plain answer before `requiringYes` turns "no" into an error. A failed
    // call has no answer, so it is logged through `kErrors` instead.
    return onSuccess(
        [line](bool yes) { yes ? Logger::info(line + "成功: true") : Logger::error(line + "失败"); },
        requiringYes(std::move(done)));
}

} // namespace

TextCorrectionService::TextCorrectionService(APIClient& client)
    : m_client(client)
{
}

template <typename T>
HttpTask TextCorrectionService::callFor(const QString& name, APIRequest request, Completion<T> done)
{
    // If the name cannot be a segment, nothing is sent: `done` gets the failure before this
    // returns, and the task is empty.
    const Result<QString> segment = pathSegment(name);
    if (!segment) {
        done(failure(kErrors.ofFailedCall(segment.error())));
        return {};
    }
    // The segment "42" gives "/textcorrection/groups/42".
    request.path += '/' + *segment;
    return callService(m_client, request, kErrors, std::move(done));
}

HttpTask TextCorrectionService::getGroups(const QString& osType,
                                          Completion<std::vector<TextCorrectionGroup>> done)
{
    Logger::info("[TextCorrection] 获取分组列表，osType: " + osType);
    // The system type travels as the last path segment, not as a query.
    return callFor(osType, {"GET", kGroupsPath}, onSuccess(logCount, std::move(done)));
}

HttpTask TextCorrectionService::createGroup(const QString& name, const QString& prompt, const Apps& apps,
                                            const QString& osType, Completion<> done)
{
    const Json body{{"name", name}, {"prompt", prompt}, {"os_type", osType}, {"apps", apps}};
    return callService(m_client, APIRequest::json("POST", kGroupsPath, body), kErrors,
                       logChange("创建分组", name, std::move(done)));
}

HttpTask TextCorrectionService::updateGroup(const QString& groupId, const QString& name,
                                            const QString& prompt, const Apps& apps, Completion<> done)
{
    const Json body{{"name", name}, {"prompt", prompt}, {"apps", apps}};
    // The id goes into the path, and the body has no "os_type", which only creation sends. The
    // start is logged while the arguments are built, even if the id is then refused.
    return callFor(groupId, APIRequest::json("PUT", kGroupsPath, body),
                   logChange("更新分组", groupId, std::move(done)));
}

HttpTask TextCorrectionService::deleteGroup(const QString& groupId, Completion<> done)
{
    return callFor(groupId, {"DELETE", kGroupsPath}, logChange("删除分组", groupId, std::move(done)));
}

} // namespace norvi
