// What the log is told about the account page once it has loaded.
(() => {
    try {
        const buttons = [...document.querySelectorAll("button")];
        return {
            url: location.href,
            hasToken: Boolean(window.__LUMORA_TOKEN__),
            tokenLen: window.__LUMORA_TOKEN__?.length ?? 0,
            buttonsCount: buttons.length,
            buttons: buttons.map(button => ({ text: button.innerText.trim(), disabled: button.disabled })),
        };
    } catch (error) {
        return { error: String(error) };
    }
})()
