/*
 * Holds the interface's colours and font names as static constants, which C++ reads without an
 * object and QML reads through constant properties of the same names. Translucent shades are
 * worked out by Color::opacity() from base colours when the program starts. Static members are
 * initialised in the order they stand, so a base colour has to be declared above whatever is
 * derived from it.
 */
#pragma once

#include "ui/kit/Color.h"

namespace norvi {

/// The one palette. Norvi is always dark, whatever the desktop's theme.
class NorviTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor lime MEMBER lime CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(QColor foregroundFaint MEMBER foregroundFaint CONSTANT)
    Q_PROPERTY(QColor systemSettingsAccent MEMBER systemSettingsAccent CONSTANT)
    Q_PROPERTY(QColor systemSettingsAccentWash MEMBER systemSettingsAccentWash CONSTANT)
    Q_PROPERTY(QColor systemSettingsPrimaryText MEMBER systemSettingsPrimaryText CONSTANT)
    Q_PROPERTY(QColor systemSettingsSecondaryText MEMBER systemSettingsSecondaryText CONSTANT)
    Q_PROPERTY(QColor systemSettingsTertiaryText MEMBER systemSettingsTertiaryText CONSTANT)
    Q_PROPERTY(QColor systemSettingsWindowBackground MEMBER systemSettingsWindowBackground CONSTANT)
    Q_PROPERTY(QColor systemSettingsControlBackground MEMBER systemSettingsControlBackground CONSTANT)
    Q_PROPERTY(QColor systemSettingsCardBackground MEMBER systemSettingsCardBackground CONSTANT)
    Q_PROPERTY(QColor systemSettingsSubtleFill MEMBER systemSettingsSubtleFill CONSTANT)
    Q_PROPERTY(QColor systemSettingsBorder MEMBER systemSettingsBorder CONSTANT)
    Q_PROPERTY(QColor systemSettingsShadow MEMBER systemSettingsShadow CONSTANT)
    Q_PROPERTY(QColor material MEMBER material CONSTANT)
    Q_PROPERTY(QColor controlFill MEMBER controlFill CONSTANT)
    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor red MEMBER red CONSTANT)
    Q_PROPERTY(QColor orange MEMBER orange CONSTANT)
    Q_PROPERTY(QColor yellow MEMBER yellow CONSTANT)
    Q_PROPERTY(QColor green MEMBER green CONSTANT)
    Q_PROPERTY(QColor mint MEMBER mint CONSTANT)
    Q_PROPERTY(QColor cyan MEMBER cyan CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor purple MEMBER purple CONSTANT)
    Q_PROPERTY(QColor gray MEMBER gray CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(QString monospacedFamily MEMBER monospacedFamily CONSTANT)

public:
    // The brand
    static inline const QColor background{17, 19, 24};
    // Changing this also changes the accent and its wash below, and the highlight and links of the
    // widgets' palette.
    static inline const QColor lime{200, 245, 66};
    static inline const QColor foreground{242, 244, 239};
    // A tint keeps the channels of its base and lowers only the alpha, so what it looks like
    // depends on what it is drawn over.
    static inline const QColor foregroundFaint = Color::opacity(foreground, 0.12F);

    // Pages
    static inline const QColor systemSettingsAccent = lime;
    // Over the window background, 14% of lime comes out near 49, 57, 36: the red channel is 24 +
    // 0.14 * (200 - 24).
    static inline const QColor systemSettingsAccentWash = Color::opacity(lime, 0.14F);
    // The three text strengths are white at falling alpha, so they adapt to the ground beneath. On
    // the window background the primary one comes to about 227 in each channel, and the tertiary
    // one to about 107, 108, 112.
    static inline const QColor systemSettingsPrimaryText = Color::opacity(Qt::white, 0.88F);
    static inline const QColor systemSettingsSecondaryText = Color::opacity(Qt::white, 0.58F);
    static inline const QColor systemSettingsTertiaryText = Color::opacity(Qt::white, 0.36F);
    // Opaque, unlike the tints around it, as it is also the window colour of the widgets' palette
    // and has nothing to blend with.
    static inline const QColor systemSettingsWindowBackground{24, 26, 31};
    static inline const QColor systemSettingsControlBackground{31, 33, 39};
    // Follows the control background, but lets 28% of the ground through: over the window
    // background it gives about 29, 31, 37, between the two.
    static inline const QColor systemSettingsCardBackground =
        Color::opacity(systemSettingsControlBackground, 0.72F);
    static inline const QColor systemSettingsSubtleFill = Color::opacity(Qt::white, 0.04F);
    // Twice the alpha of the subtle fill, so an edge still stands out against a filled area.
    static inline const QColor systemSettingsBorder = Color::opacity(Qt::white, 0.08F);
    static inline const QColor systemSettingsShadow = Color::opacity(Qt::black, 0.18F);

    // Controls
    static inline const QColor material{44, 46, 54};
    // Equal to the separator but named apart, so either can change alone. Where one lies over the
    // other they add up, to 1 - 0.9 * 0.9 = 0.19 of white.
    static inline const QColor controlFill = Color::opacity(Qt::white, 0.1F);
    static inline const QColor separator = Color::opacity(Qt::white, 0.1F);

    // Status and accent hues, tuned for a dark ground
    static inline const QColor red{255, 92, 84};
    static inline const QColor orange{255, 163, 36};
    static inline const QColor yellow{255, 212, 48};
    static inline const QColor green{58, 208, 104};
    static inline const QColor mint{104, 226, 216};
    static inline const QColor cyan{98, 204, 252};
    static inline const QColor blue{48, 142, 255};
    static inline const QColor purple{188, 108, 244};
    // Also the colour of disabled text in the widgets' palette, so it has to stay readable on the
    // window and control backgrounds.
    static inline const QColor gray{148, 150, 158};

    // Controls do not inherit the application's font: each names the family.
    static inline const QString fontFamily = "Inter";
    // A generic name, which the system's font matching resolves to an installed face.
    static inline const QString monospacedFamily = "monospace";
};

} // namespace norvi
