/*
 * Turns a recording status and a number of seconds into the two properties that QML reads, and
 * logs status changes. `update` logs against the old status, stores the new values, then emits
 * `changed` even when nothing differs.
 */
#include "ui/overlay/LongRecordingViewModel.h"

#include "util/Logger.h"

#include <array>

namespace norvi {

namespace {

struct StatusLines {
    const char* name;
    const char* animation;
};

// Indexed by LongRecordingStatus, so the rows keep that enum's order.
constexpr std::array kStatusLines{
    StatusLines{"recording", "[DEBUG] 启动呼吸动画"},
    StatusLines{"paused", "[DEBUG] 暂停状态，无动画"},
    StatusLines{"processing", "[DEBUG] 启动旋转动画"},
};

void printChange(const char* previous, LongRecordingViewModel::LongRecordingStatus status)
{
    Logger::print(QString("[DEBUG] 状态变化: %1 -> %2").arg(previous, kStatusLines.at(status).name));
    Logger::print(kStatusLines.at(status).animation);
    if (status == LongRecordingViewModel::Recording)
        Logger::print("[DEBUG] 呼吸动画已添加，从透明度 0.4 到 1.0，4秒一个呼吸周期");
}

} // namespace

QString elapsedTimeText(double seconds)
{
    // Drops the fraction, and minutes run on past 59: 3725.9 seconds give "62:05".
    const auto whole = static_cast<long long>(seconds);
    return QString::asprintf("%02lld:%02lld", whole / 60, whole % 60);
}

LongRecordingViewModel::LongRecordingViewModel()
{
    printChange("none", m_status);
}

void LongRecordingViewModel::update(LongRecordingStatus status, double seconds)
{
    if (status != m_status)
        printChange(kStatusLines.at(m_status).name, status);
    m_status = status;
    m_timeText = elapsedTimeText(seconds);
    emit changed();
}

} // namespace norvi
