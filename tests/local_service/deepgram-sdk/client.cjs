// Run by norvi-local: streams spoken sentences through Deepgram's own client, and checks each message against the
// fields that the client's type declarations promise (ListenV1Results and ListenV1Metadata).
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const { createHash } = require("node:crypto");
const { readFileSync } = require("node:fs");
const { DeepgramClient } = require("@deepgram/sdk");

const first = "good morning how are you today";
const second = "we will meet again next week";
const chunkSize = 1280;
const pause = Buffer.alloc(32000);

function spoken(words) {
    const wav = `${process.env.XDG_DATA_HOME}/spoken.wav`;
    execFileSync("flite", ["-voice", "rms", "-t", words, "-o", wav]);
    return readFileSync(wav).subarray(44);
}

function client(apiKey = process.env.NORVI_DEEPGRAM_API_KEY) {
    return new DeepgramClient({ apiKey, baseUrl: process.env.NORVI_DEEPGRAM_URL });
}

async function connect(deepgram, options) {
    const connection = await deepgram.listen.v1.connect({
        model: "nova-3", language: "en", encoding: "linear16", sample_rate: 16000, interim_results: "true",
        reconnectAttempts: 0, ...options,
    });
    const messages = [];
    connection.on("message", message => messages.push(message));
    const closed = new Promise((resolve, reject) => {
        connection.on("close", resolve);
        connection.on("error", reject);
    });
    closed.catch(() => {}); // a refusal is awaited by its error
    connection.connect();
    return { connection, messages, closed };
}

function send(connection, audio) {
    for (let start = 0; start < audio.length; start += chunkSize)
        connection.sendMedia(audio.subarray(start, start + chunkSize));
}

async function until(condition, what) {
    for (let waited = 0; waited < 60000; waited += 10) {
        if (condition())
            return;
        await new Promise(resolve => setTimeout(resolve, 10));
    }
    assert.fail(`no ${what} in a minute`);
}

const isNumber = value => typeof value === "number" && Number.isFinite(value);
const isText = value => typeof value === "string";
const isOptionalFlag = value => value === undefined || typeof value === "boolean";

function checkResults(message) {
    const where = JSON.stringify(message);
    assert.ok(Array.isArray(message.channel_index) && message.channel_index.every(isNumber), where);
    assert.ok(isNumber(message.start) && isNumber(message.duration), where);
    assert.ok(isOptionalFlag(message.is_final) && isOptionalFlag(message.speech_final), where);
    assert.ok(isOptionalFlag(message.from_finalize), where);
    assert.ok(message.channel.alternatives.length > 0, where);
    for (const alternative of message.channel.alternatives) {
        assert.ok(isText(alternative.transcript) && isNumber(alternative.confidence), where);
        for (const word of alternative.words) {
            assert.ok(isText(word.word) && isNumber(word.confidence), where);
            assert.ok(isNumber(word.start) && isNumber(word.end) && word.start <= word.end, where);
        }
        assert.equal(alternative.words.map(word => word.word).join(" "), alternative.transcript, where);
    }
    const { request_id, model_info, model_uuid } = message.metadata;
    assert.ok(isText(request_id) && request_id !== "" && isText(model_uuid) && model_uuid !== "", where);
    assert.ok(isText(model_info.name) && isText(model_info.version) && isText(model_info.arch), where);
}

function checkMetadata(message, audio) {
    const where = JSON.stringify(message);
    for (const name of ["transaction_key", "request_id", "sha256", "created"])
        assert.ok(isText(message[name]), `${name} in ${where}`);
    assert.equal(message.sha256, createHash("sha256").update(audio).digest("hex"));
    assert.ok(Math.abs(message.duration - audio.length / 32000) < 0.001, where);
    assert.equal(message.channels, 1);
    assert.ok(Math.abs(Date.now() - Date.parse(message.created)) < 60000, where);
}

async function transcribe() {
    const { connection, messages, closed } = await connect(client());
    await connection.waitForOpen();
    connection.sendKeepAlive({ type: "KeepAlive" });
    const audio = [spoken(first), Buffer.concat([pause, spoken(second), pause])];
    send(connection, audio[0]);
    connection.sendFinalize({ type: "Finalize" });
    await until(() => messages.some(message => message.from_finalize), "result of the Finalize");
    send(connection, audio[1]);
    connection.sendCloseStream({ type: "CloseStream" });
    const close = await closed;
    assert.equal(close.code, 1000);

    const end = messages.pop();
    assert.equal(end.type, "Metadata", JSON.stringify(end));
    checkMetadata(end, Buffer.concat(audio));
    assert.ok(messages.length > 2);
    for (const message of messages) {
        assert.equal(message.type, "Results", JSON.stringify(message));
        checkResults(message);
        assert.equal(message.metadata.request_id, end.request_id);
    }
    const finals = messages.filter(message => message.is_final);
    assert.deepEqual(finals.map(message => message.channel.alternatives[0].transcript), [first, second]);
    assert.deepEqual(finals.map(message => message.from_finalize), [true, false]);
    assert.deepEqual(finals.map(message => message.speech_final), [false, true]);
    assert.ok(messages.some(message => !message.is_final), "no interim result");
}

/// The handshake is refused with the status that the client reports.
async function refusal(apiKey, options) {
    const { connection, messages } = await connect(client(apiKey), options);
    const failed = new Promise(resolve => connection.on("error", resolve));
    const opened = new Promise(resolve => connection.on("open", resolve));
    const error = await Promise.race([failed, opened.then(() => assert.fail("the handshake was accepted"))]);
    assert.equal(messages.length, 0);
    return error.message;
}

async function main() {
    await transcribe();
    assert.match(await refusal("wrong"), /401/);
    assert.match(await refusal(undefined, { encoding: "mp3" }), /400/);
    assert.match(await refusal(undefined, { sample_rate: 8000 }), /400/);
}

main().then(() => process.exit(0), error => {
    console.error(error);
    process.exit(1);
});
