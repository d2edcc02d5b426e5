#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace engine {

// The PDF writer the record page's and the reports' PDF output drive: one
// method for each operation they use, taking lengths as whole points from
// the page's top-left corner, y growing downwards, and colours as colour
// numbers. A document runs: the settings, BeginDocument (its first page
// open), pages separated by NewPage, EndDocument (the file in place whole,
// or nothing written). A page is done once the next one begins; a form
// field is done once a whole page has passed without naming it, so its
// widgets go on consecutive pages.
class PdfBox {
public:
    virtual ~PdfBox() = default;

    // Document settings, before BeginDocument.
    virtual void OutputOption(int option) = 0;
    virtual void FileName(const QString &path) = 0;
    virtual void DocTitle(const QString &title) = 0;
    virtual void PageWidth(int points) = 0;
    virtual void PageHeight(int points) = 0;
    virtual void DocCreator(const QString &creator) = 0;

    virtual void BeginDocument() = 0;
    virtual void DocumentOption(int option) = 0;
    virtual void NewPage() = 0;
    // Writes the file; false (nothing written, the old file as it was) when
    // it cannot.
    virtual bool EndDocument() = 0;

    // The picture stretched over the whole page.
    virtual void DrawPageImage(int option, int mode, const QImage &picture) = 0;
    // A clickable area that opens the address.
    virtual void AddLink(int x1, int y1, int x2, int y2, const QString &address) = 0;

    virtual void LineColor(platform::ColorNumber colour) = 0;
    virtual void FillColor(platform::ColorNumber colour) = 0;
    virtual void TextColor(platform::ColorNumber colour) = 0;
    virtual void FontName(const QString &name) = 0;
    virtual void FontSize(int points) = 0;
    virtual void FontBold(bool on) = 0;
    virtual void FontItalic(bool on) = 0;
    virtual void FontUnderline(bool on) = 0;
    virtual void FontStrikethru(bool on) = 0;
    virtual void FontCharset(int charset) = 0;
    // The text in the box with the font and colours set: alignment 0 left,
    // 1 right, 2 centred; option is always 2.
    virtual void DrawTextBox(int x1, int y1, int x2, int y2, int alignment, int option, const QString &text) = 0;

    // Form fields: kind 2 text, 5 check box, 6 option button (named
    // "<group>.<state>"). Properties: 1 printed, 3 read-only (false), 8
    // alignment, 10 back colour, 20 the value.
    enum FieldKind { TextField = 2, CheckField = 5, OptionField = 6 };
    virtual void AddFormField(const QString &name, int kind, const QString &value, const QString &toolTip) = 0;
    virtual void SetFieldProperty(const QString &name, int property, const QVariant &value) = 0;
    // Places a widget of the named field on the current page; a width or
    // height below 0 takes the field kind's own size.
    virtual void PlaceFormField(const QString &name, int x, int y, int width = -1, int height = -1) = 0;

    // Drawing for the reports.
    virtual void LineWidth(int width) = 0;
    virtual void DrawRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void DrawPicture(int x1, int y1, int x2, int y2, const QImage &picture) = 0;
};

// A PdfBox that writes nothing and keeps each call as a line of text, such
// as "DrawTextBox(50,20,160,35,1,2,Next)" or "NewPage()".
class PdfBoxRecorder : public PdfBox {
public:
    QStringList calls;
    bool endResult = true; // what EndDocument answers

    // The calls whose names begin with name.
    QStringList named(const QString &name) const;

    void OutputOption(int option) override { add("OutputOption", {option}); }
    void FileName(const QString &path) override { add("FileName", {path}); }
    void DocTitle(const QString &title) override { add("DocTitle", {title}); }
    void PageWidth(int points) override { add("PageWidth", {points}); }
    void PageHeight(int points) override { add("PageHeight", {points}); }
    void DocCreator(const QString &creator) override { add("DocCreator", {creator}); }
    void BeginDocument() override { add("BeginDocument", {}); }
    void DocumentOption(int option) override { add("DocumentOption", {option}); }
    void NewPage() override { add("NewPage", {}); }
    bool EndDocument() override
    {
        add("EndDocument", {});
        return endResult;
    }
    void DrawPageImage(int option, int mode, const QImage &picture) override
    {
        add("DrawPageImage", {option, mode, QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())});
    }
    void AddLink(int x1, int y1, int x2, int y2, const QString &address) override
    {
        add("AddLink", {x1, y1, x2, y2, address});
    }
    void LineColor(platform::ColorNumber c) override { add("LineColor", {c}); }
    void FillColor(platform::ColorNumber c) override { add("FillColor", {c}); }
    void TextColor(platform::ColorNumber c) override { add("TextColor", {c}); }
    void FontName(const QString &name) override { add("FontName", {name}); }
    void FontSize(int points) override { add("FontSize", {points}); }
    void FontBold(bool on) override { add("FontBold", {on}); }
    void FontItalic(bool on) override { add("FontItalic", {on}); }
    void FontUnderline(bool on) override { add("FontUnderline", {on}); }
    void FontStrikethru(bool on) override { add("FontStrikethru", {on}); }
    void FontCharset(int charset) override { add("FontCharset", {charset}); }
    void DrawTextBox(int x1, int y1, int x2, int y2, int alignment, int option, const QString &text) override
    {
        add("DrawTextBox", {x1, y1, x2, y2, alignment, option, text});
    }
    void AddFormField(const QString &name, int kind, const QString &value, const QString &toolTip) override
    {
        add("AddFormField", {name, kind, value, toolTip});
    }
    void SetFieldProperty(const QString &name, int property, const QVariant &value) override
    {
        add("SetFieldProperty", {name, property, value});
    }
    void PlaceFormField(const QString &name, int x, int y, int width, int height) override
    {
        add("PlaceFormField", width < 0 ? QVariantList{name, x, y} : QVariantList{name, x, y, width, height});
    }
    void LineWidth(int width) override { add("LineWidth", {width}); }
    void DrawRectangle(int x1, int y1, int x2, int y2) override { add("DrawRectangle", {x1, y1, x2, y2}); }
    void MoveTo(int x, int y) override { add("MoveTo", {x, y}); }
    void LineTo(int x, int y) override { add("LineTo", {x, y}); }
    void DrawPicture(int x1, int y1, int x2, int y2, const QImage &picture) override
    {
        add("DrawPicture", {x1, y1, x2, y2, QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())});
    }

private:
    void add(const char *name, const QVariantList &arguments);
};

} // namespace engine
