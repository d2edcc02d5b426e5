#include "designer/shell/Form18.h"

#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace designer::shell {

namespace {

constexpr int FirstTop = 120;
constexpr int ButtonHeight = 375;
constexpr int ButtonLeft = 120;
constexpr int ButtonWidth = 2535;
constexpr int BelowLastButton = 790;
constexpr int ChooserWidth = 2865;
// What a title bar takes beside its title: the window's icon, its buttons
// and their spacing.
constexpr int TitleBarRoom = 2400;

int Px(int twips)
{
    return int(platform::RoundHalfEven(platform::TwipsToPixels(twips)));
}

} // namespace

Form18::Form18(const QStringList &languages, SettingsFile settings, QWidget *parent)
    : QDialog(parent), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Set Language..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QStringList names = languages.isEmpty() ? QStringList{QString()} : languages;
    int top = FirstTop;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            top += ButtonHeight;
        auto *button = new QPushButton(names[i], this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(i));
        button->setGeometry(Px(ButtonLeft), Px(top), Px(ButtonWidth), Px(ButtonHeight));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        m_buttons.push_back(button);
    }
    m_heightTwips = top + BelowLastButton;
    // Wide enough for a window manager's title bar to show the whole title
    // beside its icon and buttons; the buttons fill the width.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int width = std::max(Px(ChooserWidth), QFontMetrics(titleFont).horizontalAdvance(windowTitle()) +
                                                     Px(TitleBarRoom));
    for (QPushButton *button : m_buttons)
        button->setFixedWidth(width - Px(ChooserWidth - ButtonWidth));
    setFixedSize(width, Px(m_heightTwips));
}

void Form18::Command1_Click(int index)
{
    LanguageName = m_buttons[size_t(index)]->text();
    // A name too long for its record is used for this run only.
    m_settings.write(settingsfile::LanguageRecord, LanguageName);
    accept();
}

} // namespace designer::shell
