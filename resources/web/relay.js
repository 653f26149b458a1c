// Runs in the main frame, in a world of its own: pages share its events, and nothing else. A frame of another
// origin cannot dispatch an event here.

const waiting = [];
let deliver = message => waiting.push(message);
window.addEventListener("norvi-message", event => deliver(String(event.detail)));

const connect = () => {
    if (!window.qt?.webChannelTransport)
        return setTimeout(connect, 10);
    new QWebChannel(qt.webChannelTransport, ({ objects: { relay } }) => {
        relay.begin();
        deliver = message => relay.post(message);
        waiting.splice(0).forEach(deliver);
    });
};
connect();
