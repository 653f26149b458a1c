import QtQuick
import Norvi.Web

// Shows a WebPage, or nothing while there is none. Each page gets a fresh view and profile.
Loader {
    id: view

    required property WebPage page

    // By its address, since naming the type would load the engine together with this file.
    onPageChanged: setSource(page ? "WebEngineHost.qml" : "", { page: page })
    onStatusChanged: {
        if (status === Loader.Error)
            page.link.engineMissing()
    }
}
