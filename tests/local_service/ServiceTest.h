#pragma once

#include "api/APIClient.h"
#include "config/CredentialStore.h"
#include "config/Settings.h"
#include "platform/MemoryVault.h"
#include "support/LocalServiceProgram.h"
#include "support/Testing.h"

namespace norvi {

/// A running service, and the application's own client signed in to it.
class ServiceTest : public testing::Test {
protected:
    explicit ServiceTest(const Program::Environment& environment = {})
        : service(environment)
    {
        Awaited<> stored;
        credentials.set(kLoginToken, token, stored.completion());
        EXPECT_TRUE(stored.get());
    }

    Json call(const QByteArray& method, const QString& path, const Json& body = {})
    {
        return service.call(method, path, token, body);
    }

    Json upload(const QString& path, const QByteArray& audio, const QString& language = "16k_en")
    {
        MultipartForm form;
        form.addText("qvice_type", language);
        form.addAudio("m4a", audio);
        return service.send("POST", path, token, form.contentType(), form.body());
    }

    LocalServiceProgram service;
    const QString token = service.signIn();
    SystemClock clock;
    Settings settings;
    MemoryVault vault;
    CredentialStore credentials{vault, settings, clock};
    HttpClient http{clock};
    APIClient client{http, service.url(), credentials};
};

/// Makes a call of one of the application's services, and waits for its result.
template <typename Service, typename Return, typename... Parameters, typename... Arguments>
auto resultOf(Service&& service, Return (std::remove_reference_t<Service>::*method)(Parameters...),
              Arguments&&... arguments)
{
    using Done = std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>;
    const auto awaited = []<typename T>(const Completion<T>&) { return Awaited<T>(); }(Done());
    (service.*method)(std::forward<Arguments>(arguments)..., awaited.completion());
    return awaited.get();
}

MATCHER_P2(IsRefusal, code, part, "")
{
    return arg.value("code", 0) == code && arg.value("msg", QString()).contains(part)
           && !arg.contains("data");
}

} // namespace norvi
