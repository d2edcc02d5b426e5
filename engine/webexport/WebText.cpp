/*
 * Small text helpers for the web pages: they escape text for markup, turn colour numbers into web
 * colours, name code pages, write numbers, and produce the script that keeps the page centred in
 * the browser window.
 */
#include "engine/webexport/WebText.h"

#include "engine/exchange/XmlRecordText.h"

#include <QStringList>

#include <cmath>

namespace webexport {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString HtmlEscape(const QString &text)
{
    // Only CR LF pairs become <br>; a lone LF or CR is left as XmlEscape leaves it.
    return engine::XmlEscape(text).replace(CrLf, QStringLiteral("<br>"));
}

QString HtmlColour(platform::ColorNumber &colour)
{
    // A negative colour is set to white in the caller's variable as well, since colour is passed
    // by reference. A colour beyond 24 bits is written as black. The low byte is red: 0x0000FF
    // gives #FF0000.
    if (qint32(colour) < 0)
        colour = 16777215;
    if (qint32(colour) >= 16777216)
        return QStringLiteral("#000000");
    const auto hex = [](unsigned byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + hex(colour & 0xFF) + hex((colour >> 8) & 0xFF) + hex((colour >> 16) & 0xFF);
}

// The script places a div at left = max(0, floor(window width - pageWidth) / 2) and moves it again
// on load and on each resize. Example: a 1000-pixel window and a 600-pixel page give 200.
QString WriteCentringScript(qint16 pageWidth)
{
    const QStringList lines{
        QStringLiteral("<Script Language=\"JavaScript\">"),
        QStringLiteral("<!--"),
        QStringLiteral("var ns4up = (document.layers) ? 1 : 0;"),
        QStringLiteral("var ie4up = (document.all) ? 1 : 0;"),
        QStringLiteral("function HOffset()"),
        QStringLiteral("{"),
        QStringLiteral("   var window_width = window.innerWidth ? window.innerWidth : (document.body.clientWidth ? "
                       "document.body.clientWidth : 0);"),
        QStringLiteral("   return Math.max( 0, Math.floor( window_width - %1) / 2 ).toString();").arg(pageWidth),
        QStringLiteral("}"),
        QStringLiteral("document.write( \"<DIV ID='QvopageCentre' style='position:absolute;top:0px;left:\" + "
                       "HOffset() + \"px;'>&nbsp;\" );"),
        QStringLiteral("function DoReposition() "),
        QStringLiteral("{"),
        QStringLiteral("var QvoCentre='QvopageCentre';"),
        QStringLiteral("if(document.getElementById(QvoCentre)){"),
        QStringLiteral("var QvoMiddle=document.getElementById(QvoCentre);"),
        QStringLiteral("QvoMiddle.style.left=HOffset()+'px';"),
        QStringLiteral("}else if(ie4up){"),
        QStringLiteral("var QvoMiddle=eval('document.all.'+QvoCentre);"),
        QStringLiteral("QvoMiddle.style.left=HOffset()+'px';"),
        QStringLiteral("}else if (ns4up){"),
        QStringLiteral("var QvoMiddle=eval('document.'+QvoCentre);"),
        QStringLiteral("QvoMiddle.left=HOffset();}"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("window.onresize=DoReposition;"),
        QStringLiteral("window.onload=DoReposition;"),
        QStringLiteral("-->"),
        QStringLiteral("</Script>"),
    };
    return lines.join(CrLf) + CrLf;
}

QString CharsetName(int charset)
{
    // Charset numbers not listed give an empty name.
    switch (charset) {
    case 178: return QStringLiteral("Windows-1256");
    case 186: return QStringLiteral("Windows-1257");
    case 238: return QStringLiteral("Windows-1250");
    case 204: return QStringLiteral("Windows-1251");
    case 161: return QStringLiteral("Windows-1253");
    case 177: return QStringLiteral("Windows-1255");
    case 128: return QStringLiteral("shift_jis");
    case 129: return QStringLiteral("ks_c_5601");
    case 134: return QStringLiteral("gb2312");
    case 136: return QStringLiteral("big5");
    case 162: return QStringLiteral("Windows-1254");
    default: return {};
    }
}

QString WebNumber(double value, int digits)
{
    // Infinity and NaN are written as 0. A whole number below 1e15 in size is written with no
    // decimal point or exponent, so 3.0 becomes 3. Anything else is written in general format with
    // the given number of significant digits, so 2.5 stays 2.5.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', digits);
}

} // namespace webexport
