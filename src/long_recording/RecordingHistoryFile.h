#pragma once

#include "config/JsonFile.h"
#include "long_recording/LongRecordingSession.h"

namespace norvi {

/// The sessions of this machine between launches. A failure is printed, and goes no further.
class RecordingHistoryFile {
public:
    static QString defaultPath();

    /// The sessions that still have audio to upload, which is moved into the recordings folder if need be.
    /// One whose upload ended with the program is waiting for it again.
    LongRecordingSessions loadRecordingHistory();
    void saveRecordingHistory(const LongRecordingSessions& sessions);

private:
    JsonFile m_file{defaultPath()};
};

/// A line for the console, under the tag of the long recordings.
void printLongRecording(const QString& line);

} // namespace norvi
