"use strict";

let session = null;
// What the AI has just answered; the server keeps only part of it.
let aiResult = {};
let isProcessing = false;
// The server has answered a deletion, and no error has followed.
let isDeleted = false;

const postAbout = (name, more) => post(name, { sessionId: session.id, ...more });

// Leaves an unchanged text alone, and the selection in it. An empty one hides its section.
function showText(id, text) {
    if (byId(id).textContent !== text)
        byId(id).textContent = text;
    byId(id).parentElement.hidden = !text;
}

function render() {
    byId("notice").hidden = Boolean(session);
    byId("detail").hidden = !session;
    if (!session) {
        byId("notice").textContent = "找不到这条录音";
        return;
    }
    const text = session.recognizedText;
    byId("title").textContent = titleOf(session);
    byId("facts").textContent = factsOf(session);
    showStatus(byId("status"), session);

    showText("summary", aiResult.summary || session.summary || "");
    showText("processed", aiResult.recognizedText === text ? "" : aiResult.recognizedText ?? "");
    showText("transcript", text || "(无文本)");
    const keypoints = session.keypoints ?? [];
    byId("keypoints").replaceChildren(
        ...keypoints.map(textContent => Object.assign(document.createElement("li"), { textContent })));
    byId("keypoints").parentElement.hidden = keypoints.length === 0;

    for (const action of ["copy", "export", "share"])
        byId(action).disabled = !text;
    byId("ai").hidden = session.isLocal; // the AI works on what the server has
    byId("ai").disabled = !text || isProcessing;
    byId("ai").textContent = isProcessing ? "正在整理…" : "AI 整理";
}

window.updateDetailData = detail => {
    session = detail;
    render();
};

// A refreshed recording always says that it is complete. Until it has a text, the earlier status is the better.
window.onDetailRefreshed = detail =>
    updateDetailData(detail.recognizedText || !session ? detail : { ...detail, status: session.status });

window.onAIProcessComplete = ({ success, data, error }) => {
    isProcessing = false;
    if (success) {
        aiResult = data;
        toast(data.message, 3);
        postAbout("refreshDetail"); // for the topic and the key points
    } else {
        showError(error);
    }
    render();
};

const showErrorToast = window.showError;
window.showError = text => {
    isDeleted = false;
    showErrorToast(text);
};
window.hideLoadingIndicator = () => {
    isDeleted = true;
    toast("");
};
window.updateHistoryData = () => {
    if (isDeleted)
        post("navigateToList");
    isDeleted = false;
};

byId("back").onclick = () => post("navigateToList");
byId("copy").onclick = () => copyText(session.recognizedText);
byId("export").onclick = () => postAbout("exportText");
byId("share").onclick = () => postAbout("shareSession");
byId("refresh").onclick = () => postAbout("refreshDetail");
byId("delete").onclick = () => askToDelete(session.id);
byId("ai").onclick = () => {
    isProcessing = true;
    postAbout("processWithAI", { apiPath: "/qasr/long_audio/ai" });
    render();
};
document.addEventListener("keydown", ({ key }) => {
    if (key === "Escape" && !byId("confirmation").open)
        post("navigateToList");
});
