// What the two recording pages share. Whatever comes from outside enters a page as `textContent`.
"use strict";

const byId = id => document.getElementById(id);
const post = (name, body = {}) => window.webkit.messageHandlers[name].postMessage(body);

document.body.insertAdjacentHTML("beforeend", `
    <p id="toast" role="status"></p>
    <dialog id="confirmation" aria-label="删除录音">
        <strong>删除录音</strong>
        <p class="quiet">确定要删除这条录音吗？删除后将无法恢复。</p>
        <form class="bar" method="dialog">
            <button autofocus>取消</button>
            <button id="confirm" class="prominent destructive">删除</button>
        </form>
    </dialog>`);

let toastTimer;

// Without `seconds`, it stays until the next one.
function toast(text, seconds, isError = false) {
    clearTimeout(toastTimer);
    byId("toast").textContent = text;
    byId("toast").classList.toggle("error", isError);
    if (seconds)
        toastTimer = setTimeout(() => toast(""), seconds * 1000);
}

window.showLoadingIndicator = text => toast(text);
window.hideLoadingIndicator = () => toast("");
window.showError = text => toast(text, 8, true);

function copyText(text) {
    post("copyText", { text });
    toast("已复制", 2);
}

function askToDelete(sessionId) {
    byId("confirm").onclick = () => post("deleteSession", { sessionId });
    byId("confirmation").showModal();
}

// The server's own words for a status. They come in green, whatever they say.
const serverStatuses = new Map([
    ["completed", { text: "已完成" }],
    ["processing", { text: "转写中", color: "#FF9500" }],
    ["failed", { text: "转写失败", color: "#FF3B30" }],
]);

function showStatus(badge, { status, statusColor }) {
    const known = serverStatuses.get(status);
    badge.textContent = known?.text ?? status;
    badge.style.setProperty("--tint", known?.color ?? statusColor);
}

// A recording with a topic goes by that, and its date joins the facts.
const titleOf = session => session.topic || session.timestamp;
const factsOf = session =>
    [session.topic && session.timestamp, session.duration, !session.isLocal && `${session.wordCount} 字`]
        .filter(Boolean).join(" · ");
