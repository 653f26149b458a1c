// The account page's start script: the session, then diagnostics for the log. No body and no query is reported.

window.__LUMORA_TOKEN__ = data.token;
window.__LUMORA_PLATFORM__ = data.platform;
try {
    // The profile keeps its storage in memory, and ends with the view.
    localStorage.setItem("auth_token", data.token);
    localStorage.setItem("norvi_auth_token", data.token);
} catch {
    // The globals remain.
}

const send = (level, ...values) => report(`[${level}] `, values);
const bare = address => String(address).split(/[?#]/)[0];
const captionOf = element => (element.innerText || element.textContent || "").trim().slice(0, 40);

window.addEventListener("error", event =>
    send("EXCEPTION", event.message, `${bare(event.filename ?? "")}:${event.lineno}:${event.colno}`));
window.addEventListener("unhandledrejection", event => send("UNHANDLED_PROMISE", event.reason));

document.addEventListener("click", ({ target }) => {
    try {
        const control = target.closest("button, a");
        send("USER_CLICK", {
            tagName: target.tagName,
            innerText: captionOf(target),
            className: target.className,
            isButtonOrLink: control !== null,
            btnText: control && captionOf(control),
            btnDisabled: control?.disabled ?? null,
        });
    } catch (error) {
        send("CLICK_LOG_ERR", String(error));
    }
}, true);

const originalFetch = window.fetch;
window.fetch = async (resource, options) => {
    const request = [String(options?.method ?? "GET").toUpperCase(), bare(resource?.url ?? resource)];
    send("FETCH_START", ...request);
    try {
        const response = await originalFetch(resource, options);
        send("FETCH_DONE", ...request, `Status:${response.status}`, `OK:${response.ok}`);
        return response;
    } catch (error) {
        send("FETCH_FAIL", ...request, `Error:${error}`);
        throw error;
    }
};

send("INIT", `[DOM Ready] Diagnostic listeners installed. URL: ${bare(location.href)}`);
