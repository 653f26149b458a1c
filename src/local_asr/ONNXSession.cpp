/*
 * Runs models through ONNX Runtime, which is bound at run time and not linked. ONNXSession::open
 * loads the library, installs its function table and creates a RuntimeSession; with
 * ORT_API_MANUAL_INIT that table must be set before any other use of the C++ API. In a run, each
 * Tensor is wrapped as an Ort::Value, and the results come back as OutputTensors that own the
 * runtime's buffers. Elements are not copied either way, so lifetimes matter throughout.
 */
#include "local_asr/ONNXSession.h"

#include "util/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#define ORT_API_MANUAL_INIT
#include <onnxruntime_cxx_api.h>

namespace norvi {

namespace {

constexpr auto kErrorDomain = "ONNXRuntimeErrorDomain";
constexpr auto kLibraryName = "libonnxruntime.so.1";
constexpr uint32_t kApiVersion = 23; // the headers may be newer than the library

tl::unexpected<Error> fail(const QString& description)
{
    return failure(Error::make(kErrorDomain, ORT_FAIL, description));
}

/// An installation's own copy, else the one that the build found, else the system's.
QString libraryPath()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    // filePath leaves an absolute folder as it is and resolves a relative one against the
    // program's folder, so the build's folder may be either.
    for (const char* folder : {".", NORVI_ONNXRUNTIME_DIR}) {
        if (const QDir candidate(programs.filePath(folder)); candidate.exists(kLibraryName))
            return candidate.filePath(kLibraryName);
    }
    // Without a folder, the name is left to the dynamic loader's own search.
    return kLibraryName;
}

Result<> loadRuntime()
{
    // QLibrary does not unload when it is destroyed, so the function table stays valid after this
    // returns.
    QLibrary library(libraryPath());
    const auto getApiBase = reinterpret_cast<decltype(&OrtGetApiBase)>(library.resolve("OrtGetApiBase"));
    if (!getApiBase)
        return fail(library.errorString());
    // Null means that the library does not offer this API version; newer libraries still offer
    // older ones.
    const OrtApi* api = getApiBase()->GetApi(kApiVersion);
    if (!api)
        return fail(library.fileName() + " is older than ONNX Runtime 1.23");
    Ort::InitApi(api);
    return {};
}

/// The runtime reports by exceptions, and they end here.
template <typename Call>
auto guarded(Call call) -> Result<decltype(call())>
{
    try {
        return call();
    } catch (const std::exception& cause) {
        // Each exception gets the same code, so only the text tells the causes apart.
        return fail(QString::fromUtf8(cause.what()).trimmed());
    }
}

QStringList toList(const std::vector<std::string>& names)
{
    QStringList list;
    for (const std::string& name : names)
        list << QString::fromStdString(name);
    return list;
}

// The pointers borrow from the strings and hold only while the list is neither changed nor
// destroyed.
std::vector<const char*> toPointers(const std::vector<std::string>& names)
{
    std::vector<const char*> pointers;
    for (const std::string& name : names)
        pointers.push_back(name.c_str());
    return pointers;
}

Ort::Value toValue(const Tensor& tensor)
{
    // The value wraps the caller's memory, so the tensor's elements must outlive the run.
    const auto memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    const auto wrap = [&]<typename T>(std::span<const T> elements) {
        // The runtime only reads its inputs.
        return Ort::Value::CreateTensor(memory, const_cast<T*>(elements.data()), elements.size(),
                                        tensor.shape.data(), tensor.shape.size());
    };
    if (const auto* floats = std::get_if<std::span<const float>>(&tensor.elements))
        return wrap(*floats);
    // Any type but float and int32 makes std::get throw, which the guard around the run turns into
    // an error.
    return wrap(std::get<std::span<const qint32>>(tensor.elements));
}

OutputTensor toOutput(const QString& name, Ort::Value value)
{
    // Throws for an output that is not a tensor; toOutputs relies on this to leave it out.
    const auto info = value.GetTensorTypeAndShapeInfo();
    const size_t count = info.GetElementCount();
    OutputTensor output{{name, info.GetShape()}, info.GetElementType(), count};
    switch (info.GetElementType()) {
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT:
        output.elements = std::span(value.GetTensorData<float>(), count);
        break;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT32:
        output.elements = std::span(value.GetTensorData<qint32>(), count);
        break;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64:
        output.elements = std::span(value.GetTensorData<qint64>(), count);
        break;
    // Other types keep their name, shape, code and count, but their elements stay empty.
    default: break;
    }
    // Moving the value passes on its handle and not the buffer, so the spans taken above remain
    // valid. Copies of the output share this storage, and the last one frees it.
    output.storage = std::make_shared<Ort::Value>(std::move(value));
    return output;
}

class RuntimeSession final : public ONNXSession {
public:
    // The model is read during construction, and a failure throws, so the object must be created
    // inside guarded, as open does.
    explicit RuntimeSession(const QString& modelPath)
        : m_session(m_environment, QFile::encodeName(modelPath).constData(), Ort::SessionOptions())
    {
    }

    QStringList inputNames() const override { return toList(m_inputNames); }
    QStringList outputNames() const override { return toList(m_outputNames); }

    Result<std::vector<OutputTensor>> run(const std::vector<Tensor>& inputs) override
    {
        return guarded([&] { return toOutputs(runOrThrow(inputs)); });
    }

private:
    std::vector<Ort::Value> runOrThrow(const std::vector<Tensor>& inputs)
    {
        std::vector<std::string> names;
        std::vector<Ort::Value> values;
        for (const Tensor& input : inputs) {
            names.push_back(input.name.toStdString());
            values.push_back(toValue(input));
        }
        // Pointers are taken only once the list of names is complete, because a growing vector
        // moves its strings. The temporary lists last until the end of this statement, and so
        // through Run.
        return m_session.Run(Ort::RunOptions(), toPointers(names).data(), values.data(), values.size(),
                             toPointers(m_outputNames).data(), m_outputNames.size());
    }

    std::vector<OutputTensor> toOutputs(std::vector<Ort::Value> values) const
    {
        std::vector<OutputTensor> outputs;
        for (size_t index = 0; index < values.size(); ++index) {
            const QString name = QString::fromStdString(m_outputNames[index]);
            // Guarded one by one, so an unusable output costs a warning and not the whole run. The
            // result may then be shorter than m_outputNames, which is why each output carries its
            // name.
            if (auto output = guarded([&] { return toOutput(name, std::move(values[index])); }))
                outputs.push_back(*std::move(output));
            else
                Logger::warning("[ONNX] 无法获取输出 '" + name + "' 的信息: " + output.error().description);
        }
        return outputs;
    }

    // The order of these members matters: the session is built on the environment, the names are
    // read from the session, and destruction runs in reverse.
    Ort::Env m_environment{ORT_LOGGING_LEVEL_WARNING, "Norvi"};
    Ort::Session m_session;
    const std::vector<std::string> m_inputNames = m_session.GetInputNames();
    const std::vector<std::string> m_outputNames = m_session.GetOutputNames();
};

} // namespace

Result<std::unique_ptr<ONNXSession>> ONNXSession::open(const QString& modelPath)
{
    // Initialised once, even when several threads open models together. A failure is kept as well,
    // so later calls return the same error without another attempt.
    static const Result<> runtime = loadRuntime();
    if (!runtime)
        return failure(runtime.error());
    // The stated return type makes the result hold the base class rather than RuntimeSession.
    return guarded(
        [&]() -> std::unique_ptr<ONNXSession> { return std::make_unique<RuntimeSession>(modelPath); });
}

} // namespace norvi
