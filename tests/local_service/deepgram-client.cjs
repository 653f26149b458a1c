// Run by norvi-local: transcribes a spoken sentence with Deepgram's own client.
const assert = require("node:assert");
const { execFileSync } = require("node:child_process");
const { readFileSync } = require("node:fs");
const { DeepgramClient } = require("@deepgram/sdk");

const words = "good morning how are you today";
const wavHeaderSize = 44;

async function transcribe(audio) {
    const client = new DeepgramClient({
        apiKey: process.env.NORVI_DEEPGRAM_API_KEY,
        baseUrl: process.env.NORVI_DEEPGRAM_URL,
    });
    const connection = await client.listen.v1.connect({
        model: "nova-3", language: "en", encoding: "linear16", sample_rate: 16000, reconnectAttempts: 1,
    });
    connection.connect();
    await connection.waitForOpen();
    connection.sendKeepAlive({ type: "KeepAlive" });
    connection.sendMedia(audio);
    connection.sendCloseStream({ type: "CloseStream" });

    const sentences = [];
    for await (const message of connection) {
        if (message.type === "Metadata")
            return sentences.join(" ");
        assert.equal(message.type, "Results", JSON.stringify(message));
        sentences.push(message.channel.alternatives[0].transcript);
    }
    assert.fail("the stream ended without its metadata");
}

const wav = `${process.env.XDG_DATA_HOME}/spoken.wav`;
execFileSync("flite", ["-voice", "rms", "-t", words, "-o", wav]);
process.exitCode = 1;
transcribe(readFileSync(wav).subarray(wavHeaderSize)).then(text => {
    assert.equal(text, words);
    process.exit(0);
});
