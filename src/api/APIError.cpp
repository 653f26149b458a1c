#include "api/APIError.h"

namespace norvi {

namespace {

QString describe(APIResponseError code)
{
    switch (code) {
    case APIResponseError::serverError: return "服务器错误";
    case APIResponseError::parsingError: return "数据解析错误";
    case APIResponseError::declined: return "The service declined the request.";
    case APIResponseError::unknownError: break;
    }
    return "未知错误";
}

} // namespace

Error apiError(APIError code)
{
    return Error::make(kAPIErrorDomain, code, "The address of the request is not valid.");
}

Error apiError(APIResponseError code)
{
    return Error::make(kAPIResponseErrorDomain, code, describe(code));
}

Error serverError(const QString& message, qint64 code)
{
    Error error = apiError(APIResponseError::serverError);
    error.description += QString("(%1): %2").arg(QString::number(code), message);
    error.apiErrorCode = code;
    error.failureReason = message;
    return error;
}

} // namespace norvi
