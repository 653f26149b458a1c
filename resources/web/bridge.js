// Runs in a document before its own scripts, as the body of a function that is given `setup`.

const post = (handler, body) =>
    top.dispatchEvent(new CustomEvent("norvi-message", { detail: JSON.stringify({ handler, body }) }));

window.webkit = {
    messageHandlers: Object.fromEntries(
        setup.handlers.map(name => [name, { postMessage: body => void post(name, body) }])),
};

const textOf = value => {
    try {
        return typeof value === "object" && !(value instanceof Error) ? JSON.stringify(value) : String(value);
    } catch {
        return String(value);
    }
};

const report = (prefix, values) => {
    try {
        post("consoleLog", prefix + values.map(textOf).join(" "));
    } catch {
        // Diagnostics never break the page.
    }
};

for (const [level, prefix] of Object.entries(setup.prefixes)) {
    const original = console[level];
    console[level] = (...values) => {
        report(prefix, values);
        original.apply(console, values);
    };
}
