#pragma once

#include "controls/ControlSettings.h"
#include "controls/ListRows.h"
#include "platform/WinColor.h"

#include <QFont>
#include <QFrame>
#include <QImage>

#include <array>

class QPushButton;
class QScrollBar;

namespace controls {

class ListSurface;

// The result list: one row per record found, the record number in column 0
// and up to eleven text columns beside it, headers that sort the rows when
// clicked, single or multiple selection, columns sized by dragging their
// separators. Drawing touches only the rows on the screen, so a list of
// 100,000 rows paints as fast as one of ten.
//
// The designer's preview of the result columns uses the older form of the
// list: rows split at ",", headers that do not sort, no stored settings, a
// paler highlight band and headers of design height.
class ListPlus : public QFrame {
    Q_OBJECT

public:
    enum class Form { Results, DesignPreview };

    explicit ListPlus(QWidget *parent = nullptr, Form form = Form::Results);
    ~ListPlus() override;

    // Rows and what the host reads back.
    void AddArray(const QStringList &MyArray);
    void AddRows(std::vector<ListRow> rows);
    void NameButton(qint16 Index, const QString &TitleString);
    void ASearchTypes(qint16 Tis, qint16 Tis2) { m_rows.ASearchTypes(Tis, Tis2); }
    void setCSelect(qint16 New_ColSelect) { m_rows.cSelect = New_ColSelect; }
    void setMSelect(qint16 New_MultiSelect) { m_rows.mSelect = New_MultiSelect; }
    qint32 GetArrayItem() const { return m_rows.GetArrayItem(); }
    qint32 GetContentNo(qint32 Nc) const { return m_rows.GetContentNo(Nc); }
    QString GetText(qint32 NumberofItem) const { return m_rows.GetText(NumberofItem); }
    QString GetItem() const { return m_rows.GetItem(); }
    qint32 RemoveText(const QString &ItemToRemove);
    void ImportReport(std::vector<qint32> &HitRecordList) const { m_rows.ImportReport(HitRecordList); }
    QString ListCount() const { return m_rows.ListCount(); }
    qint32 PrintSelection(qint32 SeeIfSelected) const { return m_rows.PrintSelection(SeeIfSelected); }

    // Painting: ClearWindows 1 only clears the row area.
    void REFscreen(qint16 ClearWindows = 0);
    void Refresh();
    // Row height and the vertical scroll bar from the rows' font; repaints.
    void ReSizeFont();
    // Widens the scrollable content to about New_MaxWidth pixels.
    void MaxWidth(qint16 New_MaxWidth);
    // A click on header Index.
    void SortButton_Click(int Index);

    // Stored settings.
    platform::ColorNumber BackGroundColor() const { return m_backColor; }
    void setBackGroundColor(platform::ColorNumber color);
    platform::ColorNumber ForeColor() const { return m_foreColor; }
    void setForeColor(platform::ColorNumber color);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    qint16 BorderType() const { return m_borderType; }
    void setBorderType(qint16 type);
    bool FontItalic() const { return m_rowFont.italic(); }
    void setFontItalic(bool on);
    QString FontName() const { return m_rowFont.family(); }
    void setFontName(const QString &name);
    double FontSize() const { return m_rowFont.pointSizeF(); }
    void setFontSize(double points);
    bool FontStrikethru() const { return m_rowFont.strikeOut(); }
    void setFontStrikethru(bool on);
    bool FontUnderline() const { return m_rowFont.underline(); }
    void setFontUnderline(bool on);
    void setFontCharSet(qint16 New_FontCharset);

    // The settings kept with the host window's design: read when the list
    // is made, written when the design is saved; only values that differ
    // from their defaults are written.
    void ReadSettings(const SettingsBag &bag);
    SettingsBag WriteSettings() const;
    bool SettingsChanged() const { return m_settingsChanged; }

    // What the list shows, for its host's tests and for printing.
    const ListRows &Rows() const { return m_rows; }
    const QImage &Image() const;
    QWidget *Surface() const;
    QPushButton *SortButton(int index) const { return m_sortButton.at(size_t(index)); }
    QScrollBar *sbar() const { return m_sbar; }
    QScrollBar *HScroll1() const { return m_hscroll; }
    int RowHeight() const { return m_rowHeight; }
    int ColLeft(int k) const { return m_colLeft.at(size_t(k)); }
    int TotalWidth() const { return m_totalWidth; }
    int ResizeCol() const { return m_resizeCol; }

signals:
    void Click();
    void DblClick();
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ListSurface;

    int surfaceWidth() const;
    int surfaceHeight() const;
    int columnsLaidOut() const;
    void surfaceResized();
    void layoutColumns();
    void layoutHorizontalRange();
    void placeHeaders(bool dragging);
    void moveHeadersToScroll();
    void paintLayer() const;
    void paintRows(QPainter &painter) const;
    void paintSeparators(QPainter &painter) const;
    void markChanged() { m_settingsChanged = true; }
    void applyBorderType();
    void setScrollRange(int hMax);

    // Mouse and keys on the surface.
    void surfacePressed(QMouseEvent *event);
    void surfaceMoved(QMouseEvent *event);
    void surfaceReleased(QMouseEvent *event);
    void surfaceDoubleClicked();
    void surfaceKeyPressed(QKeyEvent *event);
    qint32 shownPositionAt(double y) const;
    void updateResizeCol(double x);
    void dragSeparator(double x);

    Form m_form;
    ListRows m_rows;
    ListSurface *m_surface = nullptr;
    std::array<QPushButton *, ListDataColumns + 1> m_sortButton{};
    QScrollBar *m_sbar = nullptr;
    QScrollBar *m_hscroll = nullptr;
    // The drawing layer is drawn when it is next shown or read, once for
    // any number of changes in between.
    mutable QImage m_layer;
    mutable bool m_layerStale = false;
    qint16 m_clearWindows = 0;

    platform::ColorNumber m_backColor;
    platform::ColorNumber m_foreColor;
    qint16 m_borderType = 0;
    QFont m_rowFont;
    qint16 m_fontCharSet = 0;
    bool m_settingsChanged = false;

    int m_rowHeight = 15;
    std::array<int, ListDataColumns + 2> m_colLeft{};
    int m_totalWidth = 0;
    int m_hMax = 400; // the horizontal maximum, which may be negative
    int m_resizeCol = 0;
    bool m_sizingPointer = false;
    bool m_afterDoubleClick = false;
};

} // namespace controls
