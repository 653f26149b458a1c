#include "local_service/http/Call.h"

#include "util/Logger.h"

namespace norvi::local {

Json envelope(const Result<Json>& data)
{
    if (!data)
        return {{"code", int(statusOf(data.error()))}, {"msg", data.error().description}};
    return {{"code", 0}, {"msg", "ok"}, {"data", *data}};
}

void Call::answer(const Result<Json>& data) const
{
    const Status status = data ? Status::Ok : statusOf(data.error());
    if (status == Status::InternalServerError)
        Logger::error(data.error().toString());
    send(status, "application/json", encodeJson(envelope(data)));
}

void Call::confirm(const Result<>& done) const
{
    answer(done.map([] { return Json(true); }));
}

} // namespace norvi::local
