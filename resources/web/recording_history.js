"use strict";

// A file crosses the bridge in one message.
const largestFile = 200 * 1024 * 1024;

function makeRow(template, session) {
    const row = byId(template).content.firstElementChild.cloneNode(true);
    const part = name => row.querySelector(name);
    part(".title").textContent = titleOf(session);
    part(".facts").textContent = factsOf(session);
    showStatus(part(".badge"), session);
    part(".delete").onclick = () => askToDelete(session.id);
    return { row, part };
}

// `retryText` is for one that is not under way.
function queuedRow(session, retryText) {
    const { row, part } = makeRow("queued-row", session);
    part("progress").hidden = Boolean(retryText);
    part("progress").value = session.uploadProgress ?? 0;
    part(".error").hidden = !retryText || !session.lastError;
    part(".error").textContent = session.lastError;
    if (session.uploadAttempts > 1)
        part(".facts").append(` · 已尝试 ${session.uploadAttempts} 次`);
    part(".retry").hidden = !retryText;
    part(".retry").textContent = retryText;
    part(".retry").dataset.icon = session.uploadAttempts > 0 ? "refresh" : "upload";
    part(".retry").onclick = () => post("retryUpload", { sessionId: session.id });
    return row;
}

function completedRow(session) {
    const { row, part } = makeRow("completed-row", session);
    part(".preview").textContent = session.recognizedText.slice(0, 300) || "(无文本)";
    part(".open").onclick = () => post("navigateToDetail", { sessionId: session.id });
    part(".copy").disabled = !session.recognizedText;
    part(".copy").onclick = () => copyText(session.recognizedText);
    return row;
}

// The rows that have not changed stay, and the keyboard's focus with them.
function showRows(list, sessions, makeRowOf) {
    const earlier = new Map([...list.children].map(row => [row.shows, row]));
    const rows = sessions.map(session => {
        const shows = JSON.stringify(session);
        const row = earlier.get(shows) ?? Object.assign(makeRowOf(session), { shows });
        earlier.delete(shows);
        return row;
    });
    const focused = document.activeElement;
    list.replaceChildren(...rows);
    focused.focus({ preventScroll: true });
    list.parentElement.hidden = rows.length === 0;
}

window.updateHistoryData = ({ pendingQueue, completedSessions, isRecording, recordingDuration, hasMore }) => {
    const { uploading, failed, pending } = pendingQueue;
    const queue = [...uploading, ...failed, ...pending];
    showRows(byId("queue-container"), queue, session =>
        queuedRow(session, failed.includes(session) ? "重试" : pending.includes(session) ? "上传" : ""));
    showRows(byId("sessions-container"), completedSessions, completedRow);

    byId("loading").hidden = true;
    byId("empty-state").hidden = queue.length + completedSessions.length > 0;
    byId("more").hidden = !hasMore;
    byId("recording").hidden = !isRecording;
    showStatus(byId("recording"), { status: `录制中 ${recordingDuration}`, statusColor: "#FF3B30" });
};

window.onUploadComplete = ({ success, error }) => {
    byId("upload").disabled = false;
    if (success)
        toast("文件已加入上传队列", 3);
    else
        showError(error);
};

function uploadFile(file) {
    if (file.size > largestFile)
        return showError(`文件太大，最多 ${largestFile / 1024 / 1024} MB`);
    byId("upload").disabled = true;
    toast(`正在读取 ${file.name}…`);
    const reader = new FileReader();
    reader.onerror = () => onUploadComplete({ success: false, error: `无法读取 ${file.name}` });
    reader.onload = () => post("uploadAudioFile",
        { fileName: file.name, fileType: file.type, fileSize: file.size, fileData: reader.result });
    reader.readAsDataURL(file);
}

byId("refresh").onclick = () => post("refreshData");
byId("more").onclick = () => post("loadMore");
byId("upload").onclick = () => byId("file").click();
byId("file").onchange = ({ target }) => {
    if (target.files.length > 0)
        uploadFile(target.files[0]);
    target.value = ""; // so that the same file can be picked again
};
