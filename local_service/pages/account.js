"use strict";

const element = id => document.getElementById(id);
const bridge = window.webkit?.messageHandlers?.lumoraApp;

function showProfile(user) {
    const date = text => new Date(text).toLocaleDateString("en", { dateStyle: "long" });
    const facts = {
        "E-mail": user.email,
        "Words dictated": user.generate_words_total.toLocaleString("en"),
        "Invite code": user.invite.code,
        "People invited": user.invite.total_invites,
        "Member since": date(user.created_at),
        "Last sign-in": date(user.last_login),
    };
    for (const [name, value] of Object.entries(facts)) {
        const row = element("profile").appendChild(document.createElement("div"));
        row.appendChild(document.createElement("dt")).textContent = name;
        row.appendChild(document.createElement("dd")).textContent = value;
    }
    element("profile").hidden = false;
}

/// Gives the line to show under the heading.
async function loadProfile() {
    const headers = { Authorization: `Bearer ${window.__LUMORA_TOKEN__ ?? ""}` };
    const reply = await (await fetch("/auth/mev2", { headers })).json();
    if (reply.code === 401)
        return "Sign in to Norvi, and open this page from there.";
    if (reply.code !== 0)
        return reply.msg;
    showProfile(reply.data);
    return "This account is kept on this computer.";
}

if (bridge) {
    element("actions").hidden = false;
    element("done").onclick = () => bridge.postMessage({ action: "closeWindow" });
    element("website").onclick = () => bridge.postMessage({ action: "openExternalUrl", url: `${location.origin}/` });
}

loadProfile()
    .catch(() => "The local service did not answer.")
    .then(line => element("status").textContent = line);
