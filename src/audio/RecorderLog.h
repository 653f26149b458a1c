/*
 * Declares the log calls for the stages of a file recording, from format negotiation to stopping,
 * and two helpers that return text. Times, counts and formats come in as arguments, so the caller
 * does the measuring and counting.
 */
#pragma once

#include "platform/SoundServer.h"

/// The file recorder's longer diagnostic texts.
namespace norvi::recorderLog {

QString state(bool hasEngine, bool isRecording, const QString& path);
QString fileName(const QString& path);

void formatNegotiation(SoundFormat format, int deviceRate);
void tapInstalled(SoundFormat format);
void started(const QString& path, SoundFormat format, const QDateTime& now);
void failedToStart(const Error& error, SoundFormat format);
void stopping(bool isRunning, SoundFormat format, const QDateTime& now);

void firstBuffer(Duration latency, qint64 frameCount, SoundFormat format);
void progress(qint64 bufferCount, qint64 totalFrames, SoundFormat format);
void failedToWrite(const Error& error, qint64 bufferCount, SoundFormat format);

} // namespace norvi::recorderLog
