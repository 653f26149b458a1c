pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Norvi.Kit
import Norvi.Settings

ColumnLayout {
    id: panel

    required property DeveloperASRViewModel asr

    signal lock

    spacing: 16

    RowLayout {
        spacing: 10

        Repeater {
            model: panel.asr.providerTabs

            EngineTabButton {
                required property int index
                required property var modelData

                text: modelData.title
                emoji: modelData.icon
                featureLabel: modelData.featureLabel
                isSelected: panel.asr.asrProvider === modelData.value
                onClicked: panel.asr.selectProvider(index)
            }
        }
    }
    RowDivider {}
    CrossFade {
        current: routing.isShown ? routing : deepgram.isShown ? deepgram : domestic
        Layout.topMargin: 4
        Layout.bottomMargin: 4

        Fading {
            id: routing
            width: parent.width
            isShown: panel.asr.asrProvider === "auto"
            spacing: 8

            RowLayout {
                spacing: 8

                SymbolImage { name: "sparkles"; color: NorviTheme.cyan }
                Caption { text: "智能多引擎路由模式已生效"; font.weight: Font.Medium }
            }
            Caption {
                text: "• 选择中文输入语言（普通话/粤语等）：自动路由至腾讯云 ASR\n"
                    + "• 选择英文及其他海外语言：自动路由至 Deepgram Nova-3 引擎"
                font.pixelSize: 11
                lineHeight: 1.3
                strength: 0.6
            }
        }
        Fading {
            id: deepgram
            width: parent.width
            isShown: panel.asr.asrProvider === "overseas"
            spacing: 14

            PickerRow {
                title: "Deepgram Model"
                caption: "推荐使用 Nova-3，具备极致延迟与中英混说能力"
                choice: panel.asr.deepgramModel
                pickerWidth: 200
            }
            Divider { color: Color.opacity("white", 0.08) }
            PickerRow {
                title: "Deepgram Recognition Language"
                caption: "海外模型专属识别语言（面向海外，默认英文）"
                choice: panel.asr.deepgramLanguage
                pickerWidth: 220
            }
            Divider { color: Color.opacity("white", 0.08) }
            Plate {
                radius: 6
                color: Color.opacity("white", 0.04)
                spacing: 4
                horizontalPadding: 10
                verticalPadding: 8

                Caption { text: "WebSocket Endpoint 预览:"; font.pixelSize: 11; strength: 0.6 }
                Caption {
                    text: panel.asr.listenURLPreview
                    font { family: NorviTheme.monospacedFamily; pixelSize: 10 }
                    strength: 0.6
                    wrapMode: Text.WrapAnywhere
                }
            }
        }
        Fading {
            id: domestic
            width: parent.width
            isShown: !routing.isShown && !deepgram.isShown

            RowLayout {
                spacing: 8

                SymbolImage { name: "checkmark.circle.fill"; color: NorviTheme.green }
                Caption {
                    text: "当前使用国内模型（腾讯云实时语音识别），保持默认国内高可用配置。"
                    font.pixelSize: 12
                    strength: 0.8
                }
            }
        }
    }
    RowDivider {}
    RowLayout {
        spacing: 12

        Caption {
            text: "提示：此面板仅开发者模式可见，再次点击版本号 5 次或点击右侧按钮即可隐藏。"
            font.pixelSize: 11
            strength: 0.6
        }
        ChipButton {
            text: "隐藏开发者设置"
            chip { symbol: "lock.fill"; weight: Font.Medium; color: Color.opacity("white", 0.08) }
            onClicked: panel.lock()
        }
    }
}
