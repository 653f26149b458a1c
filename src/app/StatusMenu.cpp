/*
 * Runs the tray icon and its menu. The menu is not updated in place: it is emptied and rebuilt
 * from the services and settings whenever it is about to show or the list of input devices
 * changes, so the ticks follow the current state. Choosing a device or an option goes to a service
 * or the settings and leaves the ticks to the next rebuild. Opening the main window, quitting and
 * alerts go out as signals.
 */
#include "app/StatusMenu.h"

#include "app/LanguageMenu.h"
#include "app/Services.h"
#include "hotkeys/HotkeyDisplayHelper.h"
#include "ui/kit/Symbols.h"
#include "ui/overlay/AnchorPoint.h"
#include "util/Logger.h"
#include "util/Product.h"

#include <algorithm>
#include <array>

namespace norvi {

namespace {

// Pairs the code that is compared with the current choice, and stored when chosen, with the symbol
// shown beside it.
struct Choice {
    const char* code;
    const char* symbol;
};

constexpr std::array kHotkeys{
    Choice{"fn", "fn"},
    Choice{"fn_shift", "fn"},
    Choice{"ctrl_shift", "control"},
    Choice{"left_option", "option"},
    Choice{"right_command", "command"},
    Choice{"left_control", "control"},
    Choice{"right_control", "control"},
};

constexpr std::array kPositions{
    Choice{"top_left", "arrow.up.left.square"},   Choice{"top_center", "arrow.up.square"},
    Choice{"top_right", "arrow.up.right.square"}, Choice{"bottom_left", "arrow.down.left.square"},
    Choice{"bottom_center", "arrow.down.square"}, Choice{"bottom_right", "arrow.down.right.square"},
};

void addChoice(QMenu& menu, const QString& symbol, QString title, bool isChosen,
               const std::function<void()>& choose)
{
    // A menu takes a single & as the mark of a shortcut letter, so a device named "R&B mic" is
    // passed as "R&&B mic" to read right. The title is taken by value because replace() changes it
    // in place.
    QAction* item = menu.addAction(symbolIcon(symbol), title.replace('&', "&&"), choose);
    item->setCheckable(true);
    item->setChecked(isChosen);
    item->setIconVisibleInMenu(!isChosen); // the tick is drawn in the icon's place, and only if that is free
}

} // namespace

StatusMenu::StatusMenu(Services& services)
    : m_services(services)
{
    // The devices are refreshed first, so the rebuild already lists the current ones.
    connect(&m_menu, &QMenu::aboutToShow, this, [this] {
        m_services.audioInputs.refreshDeviceListAndSyncSelection();
        rebuildStatusMenu();
    });
}

void StatusMenu::setupMenuBar()
{
    rebuildStatusMenu();
    // A later call just rebuilds the menu, so the icon and its connections are made once.
    if (m_statusItem)
        return;
    m_statusItem = std::make_unique<QSystemTrayIcon>(imageIcon("menu2"));
    m_statusItem->setToolTip(kProductName);
    m_statusItem->setContextMenu(&m_menu);
    connect(m_statusItem.get(), &QSystemTrayIcon::activated, this, [this](auto reason) {
        if (reason == QSystemTrayIcon::Trigger)
            m_menu.popup(QCursor::pos());
    });
    connect(&m_services.audioInputs, &AudioInputManager::audioInputDevicesDidChange, this,
            &StatusMenu::rebuildStatusMenu);
    m_statusItem->show();
}

void StatusMenu::selectAudioInputDevice(const QString& id)
{
    AudioInputManager& inputs = m_services.audioInputs;
    // Asks for the devices afresh, since the one clicked may have been unplugged while the menu
    // was open. An id that is no longer listed ends in a warning, before selectDevice().
    const AudioInputManager::Devices devices = inputs.fetchInputDevices();
    inputs.setAvailableDevices(devices);
    const auto device = std::ranges::find(devices, id, &AudioInputDevice::id);
    if (device == devices.end())
        return Logger::warning("目标音频输入设备不存在或已断开: " + id);
    inputs.selectDevice(*device);
    Logger::info("已切换语音输入源: " + device->name);
}

void StatusMenu::selectGeneralModeHotkey(const QString& code)
{
    // Read before select() stores the code, after which the two would match in any case. Picking
    // the hotkey that is already stored registers the shortcuts directly.
    const bool isUnchanged = m_services.settings.stored(kGeneralHotkey) == code;
    select(kGeneralHotkey, code, "已选择一般模式热键: ");
    if (isUnchanged)
        m_services.hotkeys.registerShortcuts();
}

void StatusMenu::refreshAudioInputDevices()
{
    const InputDeviceSelection selection = m_services.audioInputs.refreshDeviceListAndSyncSelection();
    // A message from the manager takes precedence; a missing device is reported only without one,
    // so the last branch can rely on a device being there.
    if (selection.message)
        Logger::info("[AppDelegate] 刷新语音输入源结果: " + *selection.message);
    else if (!selection.device)
        Logger::warning("[AppDelegate] 已刷新语音输入源，但未检测到可用设备");
    else
        Logger::info("[AppDelegate] 已刷新语音输入源，当前设备: " + selection.device->name);
}

void StatusMenu::selectRecognitionEngine(const QString& engine)
{
    const bool isLocal = engine == "local";
    if (isLocal == m_services.settings.get(kLocalAsrEnabled))
        return;
    // Checked before the setting is written, so a refused switch leaves online recognition in
    // force.
    if (isLocal && !m_services.localAsr.isModelAvailable()) {
        Logger::warning("本地模型未就绪，无法切换到本地识别");
        emit alertNeeded("本地模型未就绪", "请先在设置中配置本地模型路径，并确保模型文件已下载");
        return;
    }
    m_services.settings.set(kLocalAsrEnabled, isLocal);
    Logger::info("已切换识别引擎: " + engine);
    if (isLocal) {
        Logger::info("[AppDelegate] 切换到本地识别，开始预加载模型");
        m_services.localAsr.preloadModel();
    } else {
        Logger::info("[AppDelegate] 切换到在线识别，卸载本地模型");
        m_services.localAsr.unloadModel();
    }
}

void StatusMenu::rebuildStatusMenu()
{
    m_menu.clear();
    // clear() removes the entries but not the submenus, which are children of the menu and would
    // pile up with each rebuild. This has to come before the new ones are added, or they would be
    // deleted too. Direct children are enough: "General Mode" goes with its parent, "Shortcuts".
    for (QMenu* submenu : m_menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        submenu->deleteLater();

    m_menu.addAction(symbolIcon("macwindow"), "Open Norvi", this, &StatusMenu::openRequested);
    buildAudioInputMenu(*m_menu.addMenu(symbolIcon("mic"), "Audio Input Source"));
    m_menu.addSeparator();
    createMenuItems(*m_menu.addMenu(symbolIcon("globe"), "Output Language"),
                    m_services.outputLanguages.languages(), m_services.settings.get(kOutputLanguage),
                    [this](const QString& code) { select(kOutputLanguage, code, "已选择语言: "); });
    QMenu* shortcuts = m_menu.addMenu(symbolIcon("keyboard"), "Shortcuts");
    buildGeneralModeMenu(*shortcuts->addMenu(symbolIcon("mic"), "General Mode"));
    buildPositionMenu(*m_menu.addMenu(symbolIcon("macwindow"), "Floating Window Position"));
    m_menu.addSeparator();
    m_menu.addAction(symbolIcon("power"), "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), this,
                     &StatusMenu::quitRequested);
}

void StatusMenu::buildAudioInputMenu(QMenu& menu)
{
    const AudioInputManager& inputs = m_services.audioInputs;
    if (inputs.availableDevices().empty())
        menu.addAction("No input devices found")->setEnabled(false);
    for (const AudioInputDevice& device : inputs.availableDevices()) {
        const QString title =
            device.name + (device.isBuiltIn ? " (Built-in)" : "") + (device.isDefault ? " (Default)" : "");
        // The id is captured by value, because choosing an item replaces the device list that
        // `device` refers to. With no device selected, no item is ticked.
        addChoice(menu, device.isBuiltIn ? "laptopcomputer" : "mic.badge.plus", title,
                  inputs.selectedDevice() && inputs.selectedDevice()->id == device.id,
                  [this, id = device.id] { selectAudioInputDevice(id); });
    }
}

void StatusMenu::buildGeneralModeMenu(QMenu& menu)
{
    for (const Choice& hotkey : kHotkeys) {
        addChoice(menu, hotkey.symbol, HotkeyDisplayHelper::displayName(hotkey.code),
                  m_services.hotkeys.generalHotkey() == hotkey.code,
                  [this, hotkey] { selectGeneralModeHotkey(hotkey.code); });
    }
    menu.addSeparator();
    const bool isOn = HotkeyDisplayHelper::isMouseMiddleTriggerEnabled(m_services.settings);
    // The lambda keeps the state of this build and stores its opposite; the next rebuild reads the
    // new value.
    addChoice(menu, "computermouse", "Support Middle Mouse Button", isOn, [this, isOn] {
        Logger::info(QString("一般模式鼠标中键触发: ") + (isOn ? "关闭" : "开启"));
        m_services.settings.set(kMouseMiddleTrigger, !isOn);
    });
}

void StatusMenu::buildPositionMenu(QMenu& menu)
{
    for (const Choice& position : kPositions) {
        addChoice(menu, position.symbol, anchorLabel(anchorPointFromPosition(position.code)),
                  m_services.settings.get(kOverlayPosition) == position.code,
                  [this, position] { select(kOverlayPosition, position.code, "已选择悬浮窗位置: "); });
    }
}

void StatusMenu::select(TextSetting setting, const QString& code, const QString& logPrefix)
{
    Logger::info(logPrefix + code);
    m_services.settings.set(setting, code);
}

} // namespace norvi
