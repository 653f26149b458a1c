import QtQuick
import QtWebEngine
import Norvi.Kit
import Norvi.Web

// The only file that imports the web engine. Use WebView.
FocusScope {
    id: host

    required property WebPage page
    property var fileRequest: null

    function script(source: string, world: int, inFrames: bool): var {
        return {
            name: "norvi" + world,
            sourceCode: source,
            injectionPoint: WebEngineScript.DocumentCreation,
            worldId: world,
            runsOnSubFrames: inFrames
        }
    }

    function refuse(request: var) {
        request.accepted = true
        request.dialogReject()
    }

    focus: true

    Component.onCompleted: {
        view.webChannel.registerObject("relay", relay)
        view.userScripts.collection = [
            script(page.link.relayScript(), WebEngineScript.ApplicationWorld, false),
            script(page.link.bridgeScript(), WebEngineScript.MainWorld, true)
        ]
        // The view makes its page one turn later, and would load without the scripts before that.
        Qt.callLater(() => host.page?.link.attach(view, profile))
    }

    WebEngineView {
        id: view

        anchors.fill: parent
        focus: true
        backgroundColor: "transparent"
        profile: profile
        webChannelWorld: WebEngineScript.ApplicationWorld
        settings.errorPageEnabled: false
        settings.javascriptCanOpenWindows: true
        settings.navigateOnDropEnabled: false
        // So that they are asked about, like any navigation. The link allows none of them.
        settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes

        onNavigationRequested: request => {
            const isRedirect = request.navigationType === WebEngineNavigationRequest.RedirectNavigation
            if (!host.page?.link.allows(request.url, request.isMainFrame, isRedirect))
                request.reject()
        }
        onLoadingChanged: load => {
            if (load.status === WebEngineView.LoadStartedStatus)
                host.page?.link.loadStarted()
            else
                host.page?.link.loadEnded(load.status === WebEngineView.LoadSucceededStatus, load.errorCode)
        }
        onLoadProgressChanged: host.page?.link.loadProgressed()
        onNewWindowRequested: request => host.page?.newWindowRequested(request.requestedUrl)
        onRenderProcessTerminated: host.page?.rendererEnded()

        onJavaScriptDialogRequested: request => {
            request.accepted = true
            if (request.type === JavaScriptDialogRequest.DialogTypeBeforeUnload)
                request.dialogAccept()
            else if (request.type === JavaScriptDialogRequest.DialogTypePrompt)
                request.dialogReject()
            else
                dialog.ask(request)
        }
        onAuthenticationDialogRequested: request => host.refuse(request)
        onColorDialogRequested: request => host.refuse(request)
        onFileDialogRequested: request => {
            request.accepted = true
            host.fileRequest = request
            host.page?.link.chooseFile()
        }
        onContextMenuRequested: request => request.accepted = true
        // Without a handler the engine prints the console itself, secrets and all.
        onJavaScriptConsoleMessage: {}
    }

    WebEngineProfile {
        id: profile
        offTheRecord: true
        httpCacheType: WebEngineProfile.NoCache
    }

    QtObject {
        id: relay

        function begin() { host.page?.committed() }
        function post(message: string) { host.page?.link.receive(message) }
    }

    Connections {
        target: host.page?.link ?? null

        function onLoadRequested(url: url) { view.url = url }
        function onStopRequested() { view.stop() }
        function onFileChosen(path: string) {
            if (path)
                host.fileRequest.dialogAccept([path])
            else
                host.fileRequest.dialogReject()
        }
        function onEvaluationRequested(id: int, script: string) {
            view.runJavaScript(script, outcome => host?.page?.link.evaluated(id, outcome))
        }
    }

    Alert {
        id: dialog

        property var request: null
        property bool confirmed

        function ask(newRequest: var) {
            const isQuestion = newRequest.type === JavaScriptDialogRequest.DialogTypeConfirm
            request = newRequest
            confirmed = false
            title = host.page.link.dialogTitle
            message = newRequest.message
            acceptText = isQuestion ? "Confirm" : "OK"
            cancelText = isQuestion ? "Cancel" : ""
            host.page.dialogOpened(message, isQuestion)
            open()
        }

        onAccepted: confirmed = true
        onClosed: confirmed ? request.dialogAccept() : request.dialogReject()
    }
}
