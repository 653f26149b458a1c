#pragma once

#include <QTcpServer>
#include <QUrl>

namespace norvi::dev {

/// A cloud service on loopback with one sample account. It answers what the pages read, and refuses the rest.
class SampleCloud {
public:
    static constexpr auto kEmail = "ada@example.com";

    SampleCloud();

    QUrl url() const;

private:
    QTcpServer m_server;
};

} // namespace norvi::dev
