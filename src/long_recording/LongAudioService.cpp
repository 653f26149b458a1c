/*
 * Sends the requests for long recordings and turns each HTTP response into a typed result. Every
 * public method builds a request, passes it to `send`, and hands the response to a reader for that
 * one endpoint. The readers judge the status and the body themselves, since a refusal may stand in
 * either. A failed request or transfer skips the reader and reaches `done` unchanged. Nothing is
 * kept between calls, so several may run at once as far as this class is concerned.
 */
#include "long_recording/LongAudioService.h"

#include "api/Urls.h"
#include "util/Logger.h"
#include "util/Text.h"

namespace norvi {

namespace {

constexpr auto kRecordingFolder = "/qasr/long_audio/";
constexpr qsizetype kPreviewLength = 500;

void logInfo(const QString& line, CallSite site = {})
{
    Logger::info("[LongAudioService] " + line, site);
}

void logError(const QString& line, CallSite site = {})
{
    Logger::error("[LongAudioService] " + line, site);
}

auto serviceFailure(qint64 code, const QString& description)
{
    return failure(Error::make(kLongAudioErrorDomain, code, description));
}

auto wrongShape()
{
    return serviceFailure(-1, "响应格式错误");
}

/// Fails when the server says so, in the body or by the status alone.
Result<> checkAccepted(const HttpResponse& response, const Result<Json>& body)
{
    // The server's own code goes before the HTTP status: a 200 whose body has code 7 fails with 7.
    // A body that is no JSON, or has no numeric code, counts as 0 and leaves the verdict to the
    // status.
    if (const qint64 code = body ? integerIn(*body, "code").value_or(0) : 0; code != 0)
        return serviceFailure(code, textIn(*body, "msg").value_or("未知错误"));
    // Integer division, so 200 to 299 all pass.
    if (response.status / 100 != 2)
        return serviceFailure(response.status, QString("请求失败，状态码: %1").arg(response.status));
    return {};
}

Result<Json> readEnvelope(const HttpResponse& response)
{
    const Result<Json> body = parseJson(response.body);
    // The refusal is checked before the parse error is passed on. A 502 with an HTML page is thus
    // reported as status 502, not as unreadable JSON.
    return checkAccepted(response, body).and_then([&]() -> Result<Json> {
        if (body && !body->is_object())
            return wrongShape();
        return body;
    });
}

/// Null unless "data" is an object.
const Json* dataIn(const Json& envelope)
{
    // The pointer leads into `envelope` and is valid only as long as that object lives unchanged.
    const auto data = envelope.find("data");
    return data != envelope.end() && data->is_object() ? &*data : nullptr;
}

// Picks out the decoding failures, which the readers log themselves. Refusals and wrong shapes
// come from `serviceFailure` under `kLongAudioErrorDomain`.
template <typename T>
bool isUndecodable(const Result<T>& result)
{
    return !result && result.error().domain == kDecodingErrorDomain;
}

Result<RecognizeLongAudioFileResponse> readUploadReply(const HttpResponse& response)
{
    const Result<Json> envelope = readEnvelope(response);
    if (isUndecodable(envelope))
        logError("解析响应失败: " + envelope.error().toString());
    return envelope.map([](const Json& object) {
        const Json* data = dataIn(object);
        // Without a "data" object the fields are looked for at the top level. Both are read
        // leniently, so a missing id or text gives a null field and not a failure.
        const Json& fields = data ? *data : object;
        if (data)
            logInfo("识别成功，ID: " + textIn(fields, "id").value_or("nil"));
        return RecognizeLongAudioFileResponse{textIn(fields, "id"), textIn(fields, "text")};
    });
}

Result<LongAudioDetail> readDetailReply(const HttpResponse& response)
{
    Result<LongAudioDetail> detail = readEnvelope(response).and_then([](const Json& envelope) {
        const Json* data = dataIn(envelope);
        return data ? decodeJson<LongAudioDetail>(*data) : wrongShape();
    });
    if (detail)
        logInfo("获取录音详情成功: " + detail->id);
    else if (isUndecodable(detail))
        logError("解析录音详情失败: " + detail.error().toString());
    return detail;
}

Result<> readDeleteReply(const HttpResponse& response, const QString& id)
{
    // The status alone decides, and the body is not read. Other 2xx codes, such as 202, count as
    // failures here.
    if (response.status != 200 && response.status != 204) {
        const QString description = QString("删除失败，状态码: %1").arg(response.status);
        logError(description);
        return serviceFailure(response.status, description);
    }
    logInfo("成功删除录音: " + id);
    return {};
}

Result<LongAudioHistoryResponse> readPage(const Json& envelope)
{
    logInfo("JSON结构: " + encodeJson(envelope));
    const Json* data = dataIn(envelope);
    // Without "data" the envelope itself is read as the page, so "list" must then stand at the top
    // level.
    if (!data)
        return decodeJson<LongAudioHistoryResponse>(envelope);

    logInfo("data字段内容: " + encodeJson(*data));
    // `front` on an empty array is undefined, hence the test before it.
    if (const Json list = data->value("list", Json()); list.is_array() && !list.empty())
        logInfo("第一条数据原始内容: " + encodeJson(list.front()));
    Result<LongAudioHistoryResponse> page = decodeJson<LongAudioHistoryResponse>(*data);
    if (page)
        logInfo(QString("获取历史记录成功，数量: %1").arg(page->list.size()));
    if (page && !page->list.empty()) {
        const LongAudioItem& first = page->list.front();
        logInfo(QString("解析后第一条: id=%1, createdAt=%2, duration=%3")
                    .arg(first.id, first.createdAt, QString::number(first.audioDuration)));
    }
    return page;
}

Result<LongAudioHistoryResponse> readHistoryReply(const HttpResponse& response)
{
    if (response.body.isValidUtf8())
        logInfo("原始响应前500字符: " + firstCharacters(response.body, kPreviewLength) + "...");
    Result<LongAudioHistoryResponse> page = readEnvelope(response).and_then(readPage);
    if (isUndecodable(page)) {
        logError("解析历史记录失败: " + page.error().toString());
        logError("错误详情: " + page.error().description);
    }
    return page;
}

/// Its fields are at the top level, in one of two forms.
Result<LongAudioAIProcessResponse> readAIReply(const HttpResponse& response)
{
    if (response.body.isValidUtf8())
        logInfo("AI处理响应: " + response.body);
    // Parsed without `readEnvelope`, because the parse result is needed again below, after the
    // refusals have been ruled out.
    const Result<Json> body = parseJson(response.body);
    if (const Result<> accepted = checkAccepted(response, body); !accepted)
        return failure(accepted.error());
    // Stays null when the body is unreadable, no object, or has no "success". Null matches none of
    // the comparisons below, so such a reply goes on to the decoding.
    const Json success = body && body->is_object() ? body->value("success", Json()) : Json();
    // JSON booleans and numbers never compare equal, so each form needs its own test. A match also
    // proves that `body` holds an object, which makes `*body` valid here.
    if (success == false || success == 0)
        return serviceFailure(-1, textIn(*body, "msg").value_or("未知错误"));

    Result<LongAudioAIProcessResponse> result = body.and_then(decodeJson<LongAudioAIProcessResponse>);
    if (result)
        logInfo("AI处理成功");
    else if (success == true || success == 1)
        return LongAudioAIProcessResponse{textIn(*body, "text"), textIn(*body, "summary")};
    else
        logError("AI处理响应解析失败: " + result.error().description);
    return result;
}

// Joins a reader to the caller's `done`. The reader is copied into the handler because it runs
// after this function has returned; on a failed transfer `and_then` passes it by.
template <typename T, typename Reader>
Completion<HttpResponse> readWith(Reader reader, Completion<T> done)
{
    return [reader, done = std::move(done)](const Result<HttpResponse>& response) {
        done(response.and_then(reader));
    };
}

} // namespace

LongAudioService::LongAudioService(HttpClient& http, const APIClient& client)
    : m_http(http)
    , m_client(client)
{
}

void LongAudioService::recognizeLongAudioFile(const LongAudioUpload& upload,
                                              std::function<void(double)> progressHandler,
                                              Completion<RecognizeLongAudioFileResponse> done)
{
    MultipartForm form("");
    form.addText("file_type", upload.fileType);
    form.addText("qvice_type", upload.qviceType);
    form.addText("app_id", upload.appID);
    form.addText("app_name", upload.appName);
    form.addText("os_type", upload.osType);
    form.addAudio(upload.fileType, upload.audioData);

    Result<HttpRequest> request = m_client.authorizedRequest("POST", "/qasr/recognize_long");
    // The header and the body must come from the same form, as the content type names the boundary
    // that separates the parts of the body.
    if (request) {
        request->headers[kContentTypeHeader] = form.contentType();
        request->body = form.body();
    }
    send(std::move(request), "识别请求失败: ",
         [progress = std::move(progressHandler),
          done = std::move(done)](const Result<HttpResponse>& response) {
             // An empty `std::function` would throw when called. The 1 is sent before `done`, and
             // also when no request could be formed and nothing was transferred.
             if (progress)
                 progress(1);
             done(response.and_then(readUploadReply));
         });
}

void LongAudioService::getLongAudioDetail(const QString& id, Completion<LongAudioDetail> done)
{
    send(requestFor("GET", kRecordingFolder, id),
         "获取录音详情失败: ", readWith(readDetailReply, std::move(done)));
}

void LongAudioService::deleteLongAudio(const QString& id, Completion<> done)
{
    // `id` is captured by value, since the reply can arrive after the caller's string is gone.
    const auto reader = [id](const HttpResponse& response) { return readDeleteReply(response, id); };
    send(requestFor("DELETE", kRecordingFolder, id), "删除录音失败: ", readWith(reader, std::move(done)));
}

void LongAudioService::getLongAudioHistory(qint64 page, qint64 pageSize,
                                           Completion<LongAudioHistoryResponse> done)
{
    send(m_client.authorizedRequest("GET", QString("/qasr/long_history/%1/%2").arg(page).arg(pageSize)),
         "获取历史记录失败: ", readWith(readHistoryReply, std::move(done)));
}

void LongAudioService::processWithAI(const QString& id, Completion<LongAudioAIProcessResponse> done)
{
    Result<HttpRequest> request = requestFor("POST", "/qasr/long_audio/ai/", id);
    if (request)
        request->headers[kContentTypeHeader] = kJsonContentType;
    send(std::move(request), "AI处理失败: ", readWith(readAIReply, std::move(done)));
}

// The id becomes a path segment before it is appended to `folder`, which must therefore end in a
// slash. An id that cannot be made into one fails with -1, and nothing is sent.
Result<HttpRequest> LongAudioService::requestFor(const QByteArray& method, const QString& folder,
                                                 const QString& id) const
{
    const Result<QString> segment = pathSegment(id);
    if (!segment)
        return serviceFailure(-1, "无效的URL");
    return m_client.authorizedRequest(method, folder + *segment);
}

void LongAudioService::send(Result<HttpRequest> request, const QString& failureHeading,
                            Completion<HttpResponse> done)
{
    // The failure is delivered at once, within the call and without a log line. Callers must be
    // ready for `done` to run before `send` returns.
    if (!request)
        return done(failure(request.error()));
    // Both captures are copies or moved values, because the handler outlives this call.
    m_http.send(*std::move(request), [failureHeading, done = std::move(done)](Result<HttpResponse> response) {
        if (!response)
            logError(failureHeading + response.error().description);
        done(std::move(response));
    });
}

} // namespace norvi
