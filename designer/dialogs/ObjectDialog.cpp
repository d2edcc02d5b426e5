/*
 * Holds the behaviour every object dialog shares. Each dialog's place is stored in the settings
 * under its name, in twips, and restored in pixels by the constructor, so it is positioned before
 * it first shows. ShowOwnedBy can then move a dialog the author never placed to beside its owner.
 * A close or unload request hides or destroys the dialog. A dialog's edits go through Changed,
 * which marks the design modified and asks the surface to show the object again.
 */
#include "designer/dialogs/ObjectDialog.h"

#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/Settings.h"
#include "platform/Units.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace designer::dialogs {

namespace {

const QString SettingsApp = QStringLiteral("Formacet");
const QString SettingsSection = QStringLiteral("Settings");
// The stored text is read as a point-decimal number and rounded half to even. A missing,
// non-numeric or infinite value gives fallback. The clamp to ±1e9 keeps the int conversion in
// range.
int StoredTwips(const QString &key, int fallback)
{
    const QString text = platform::GetSetting(SettingsApp, SettingsSection, key, fallback).toString();
    const std::optional<double> value = platform::ParsePointNumber(text.trimmed());
    if (!value || !std::isfinite(*value))
        return fallback;
    return int(platform::RoundHalfEven(std::clamp(*value, -1e9, 1e9)));
}

} // namespace

// right()+1 is the first column past a QRect. Example: owner spans x 100..499 on a 0..1919 screen,
// window 300 wide. Since 500+8+300 = 808 ≤ 1920, it goes at x 508, owner's top. onScreen clamps it
// fully on screen; a window wider than the screen keeps its left edge.
QPoint PlaceBeside(const QRect &owner, const QSize &size, const QRect &screen)
{
    constexpr int gap = 8;
    const auto onScreen = [&](int left, int top) {
        left = std::max(std::min(left, screen.right() + 1 - size.width()), screen.left());
        top = std::max(std::min(top, screen.bottom() + 1 - size.height()), screen.top());
        return QPoint(left, top);
    };
    if (owner.right() + 1 + gap + size.width() <= screen.right() + 1)
        return onScreen(owner.right() + 1 + gap, owner.top());
    if (owner.left() - gap - size.width() >= screen.left())
        return onScreen(owner.left() - gap - size.width(), owner.top());
    if (owner.bottom() + 1 + gap + size.height() <= screen.bottom() + 1)
        return onScreen(owner.left(), owner.bottom() + 1 + gap);
    // The last resort may overlap the owner.
    return onScreen(screen.right() + 1 - size.width(), owner.top());
}

QPoint StoredDialogPlace(const QString &name, int fallback)
{
    const int left = StoredTwips(name + QStringLiteral("Left"), fallback);
    const int top = StoredTwips(name + QStringLiteral("Top"), fallback);
    return {left, top};
}

void StoreDialogPlace(const QString &name, QPoint twips)
{
    platform::SaveSetting(SettingsApp, SettingsSection, name + QStringLiteral("Left"), QString::number(twips.x()));
    platform::SaveSetting(SettingsApp, SettingsSection, name + QStringLiteral("Top"), QString::number(twips.y()));
}

ObjectDialog::ObjectDialog(const QString &name, DialogContext context, int fallback)
    : QWidget(context.Owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(std::move(context)), m_design(*m_context.design), m_state(*m_context.state), m_name(name),
      m_fallback(fallback)
{
    setObjectName(name);
    Form_Load();
}

void ObjectDialog::Form_Load()
{
    m_loadedTwips = StoredDialogPlace(m_name, m_fallback);
    // Only "<name>Left" decides whether the author placed the dialog; a blank or whitespace value
    // counts as not stored.
    m_placeStored = !platform::GetSetting(SettingsApp, SettingsSection, m_name + QStringLiteral("Left"), QString())
                         .toString()
                         .trimmed()
                         .isEmpty();
    move(platform::Px(m_loadedTwips.x()), platform::Px(m_loadedTwips.y()));
    // The position actually reached, compared at unload to tell whether the dialog moved.
    m_loadedPixels = pos();
}

void ObjectDialog::ShowOverOwner() { ShowOwnedBy(m_context.Owner); }

void ObjectDialog::ShowOwnedBy(QWidget *owner)
{
    // setParent can hide the widget and lose its place. So the position is saved and restored, and
    // the current flags are passed again to keep it a tool window.
    if (parentWidget() != owner) {
        const QPoint place = pos();
        setParent(owner, windowFlags());
        move(place);
    }
    if (!m_placeStored && owner && owner->screen() && !isVisible()) {
        // Never placed by the author: beside the window it edits, not over
        // it; the author's place is kept from the first unload on.
        // Its frame is not there before it shows: the owner's tells its size.
        const QSize frame = owner->frameGeometry().size() - owner->size();
        move(PlaceBeside(owner->frameGeometry(), size() + frame, owner->screen()->availableGeometry()));
        // Only the first show of an unplaced dialog moves it beside the owner; later shows keep
        // wherever it then is.
        m_placeStored = true;
    }
    show();
    raise();
    activateWindow();
}

bool ObjectDialog::UnloadRequest()
{
    Form_Unload();
    // A dialog left where it was loaded keeps its stored twips exactly.
    const auto twips = [](int pixels) { return int(platform::RoundHalfEven(platform::PixelsToTwips(pixels))); };
    if (KeepsPlace())
        StoreDialogPlace(m_name, pos() == m_loadedPixels ? m_loadedTwips : QPoint(twips(x()), twips(y())));
    if (isVisible()) {
        hide();
        return GoesAtEveryUnload();
    }
    return true;
}

void ObjectDialog::ApplyDefaultFont(QWidget *widget) const
{
    QFont font = widget->font();
    font.setFamily(m_design.Form8.Fonttext);
    widget->setFont(font);
}

void ObjectDialog::Changed(int kind, int i)
{
    m_state.DesignModified = true;
    if (m_context.RefreshObject)
        m_context.RefreshObject(kind, i);
}

void ObjectDialog::closeEvent(QCloseEvent *event)
{
    // The close box is an unload request of a visible dialog: it hides,
    // or goes when the dialog goes at every unload.
    event->ignore();
    if (UnloadRequest())
        deleteLater();
}

void ObjectDialog::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Runs on every activation, so the language texts and font are applied each time, not only on
    // the first show.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

} // namespace designer::dialogs
