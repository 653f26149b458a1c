#pragma once

#include "util/Error.h"

#include <QStringList>

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace norvi {

/// Elements that someone else holds, and their shape.
struct Tensor {
    /// Empty for any other type of element.
    using Elements = std::variant<std::monostate, std::span<const float>, std::span<const qint32>,
                                  std::span<const qint64>>;

    QString name;
    std::vector<int64_t> shape;
    Elements elements;
};

struct OutputTensor : Tensor {
    /// The runtime's code for the type of the elements.
    int elementType = 0;
    size_t elementCount = 0;
    std::shared_ptr<const void> storage;
};

/// A model in ONNX Runtime, which is loaded with the first model. Several threads may run one session.
class ONNXSession {
public:
    static Result<std::unique_ptr<ONNXSession>> open(const QString& modelPath);
    virtual ~ONNXSession() = default;

    virtual QStringList inputNames() const = 0;
    virtual QStringList outputNames() const = 0;
    /// Gives every output that is a tensor.
    virtual Result<std::vector<OutputTensor>> run(const std::vector<Tensor>& inputs) = 0;
};

} // namespace norvi
