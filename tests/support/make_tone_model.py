"""Writes a small CTC model that hears three tones, and some odd models, into the folder given."""

import json
import math
import pathlib
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

TONES = {"low": 500, "middle": 1500, "high": 3500}
MEL_BINS, SPLICED = 80, 7
WIDTH = MEL_BINS * SPLICED
# As in a real model, these presume samples at 16-bit scale: on any other, every frame is a blank.
MEAN, DEVIATION, BLANK_SCORE = 12, 4, 2.5


def mel_bin(hertz):
    return round(math.log(1 + hertz / 700) / math.log(1 + 8000 / 700) * (MEL_BINS + 1)) - 1


def save(path, nodes, outputs, constants, scalars=()):
    inputs = [helper.make_tensor_value_info("speech", TensorProto.FLOAT, [1, "frames", WIDTH])]
    inputs += [helper.make_tensor_value_info(name, TensorProto.INT32, [1]) for name in scalars]
    outputs = [helper.make_tensor_value_info(name, kind, None) for name, kind in outputs.items()]
    constants = [numpy_helper.from_array(value, name) for name, value in constants.items()]
    graph = helper.make_graph(nodes, path.stem, inputs, outputs, constants)
    onnx.save(helper.make_model(graph, ir_version=8, opset_imports=[helper.make_opsetid("", 13)]), str(path))


def save_tone_model(folder):
    weights = np.zeros((WIDTH, 1 + len(TONES)), np.float32)
    for token, hertz in enumerate(TONES.values(), 1):
        weights[SPLICED // 2 * MEL_BINS + mel_bin(hertz), token] = 1
    bias = np.array([BLANK_SCORE] + [0] * len(TONES), np.float32)
    nodes = [
        helper.make_node("MatMul", ["speech", "weights"], ["scores"]),
        helper.make_node("Add", ["scores", "bias"], ["ctc_logits"]),
        helper.make_node("Neg", ["scores"], ["logits"]),  # must not be preferred
    ]
    outputs = {"logits": TensorProto.FLOAT, "ctc_logits": TensorProto.FLOAT}
    scalars = ["speech_lengths", "language", "textnorm"]
    save(folder / "model_quant.onnx", nodes, outputs, {"weights": weights, "bias": bias}, scalars)

    (folder / "tokens.json").write_text(json.dumps(["<blank>"] + ["\u2581" + word for word in TONES]))
    statistics = f"<Nnet>\n<Splice> {WIDTH} {WIDTH}\n[ 0 ]\n"
    for component, value in ("AddShift", -MEAN), ("Rescale", 1 / DEVIATION):
        statistics += f"<{component}> {WIDTH} {WIDTH}\n<LearnRateCoef> 0 [ {f'{value} ' * WIDTH}]\n"
    (folder / "am.mvn").write_text(statistics + "</Nnet>\n")


def save_odd_models(folder):
    # Gives its scalar inputs back, in the larger of two outputs with unknown names.
    scalars = ["textnorm", "speech_lengths", "surprise", "language"]
    nodes = [
        helper.make_node("Identity", ["textnorm"], ["small"]),
        helper.make_node("Concat", scalars, ["large"], axis=0),
    ]
    save(folder / "echo.onnx", nodes, {"small": TensorProto.INT32, "large": TensorProto.INT32}, {}, scalars)

    nodes = [helper.make_node("Identity", ["empty"], ["nothing"])]
    save(folder / "mute.onnx", nodes, {"nothing": TensorProto.INT64}, {"empty": np.zeros(0, np.int64)})


if __name__ == "__main__":
    destination = pathlib.Path(sys.argv[1])
    destination.mkdir(parents=True, exist_ok=True)
    save_odd_models(destination)
    save_tone_model(destination)
