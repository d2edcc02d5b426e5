#pragma once

#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// The links of html pages as a browser reads them: each page parsed by an
// HTML5 parser (html5lib), every link attribute (href, src, action,
// formaction, xlink:href..., and the to, from, by and values of an SVG
// animation of href) read as the URL parser reads it: C0 controls and
// blanks off both ends, tabs and line breaks gone. Per page: "live", the
// links that would run or show a script (javascript:, vbscript:, data:);
// "links", how many links were read; "inputs", each input's value and type
// (null when the attribute is missing).
inline QList<QJsonObject> ParsedPageLinks(const QStringList &pages)
{
    const QString script = QStringLiteral(R"(import sys, json, re, html5lib
C0 = ''.join(chr(i) for i in range(0x21))
LINKS = {'href', 'src', 'action', 'formaction', 'xlink:href', '{http://www.w3.org/1999/xlink}href', 'data',
         'poster', 'background', 'cite'}
def scheme(url):
    url = re.sub('[\t\n\r]', '', url.strip(C0))
    m = re.match(r'([A-Za-z][A-Za-z0-9+.-]*):', url)
    return m.group(1).lower() if m else ''
for path in sys.argv[1:]:
    doc = html5lib.parse(open(path, encoding='utf-8').read(), namespaceHTMLElements=False)
    live, links, inputs = [], 0, []
    for el in doc.iter():
        if not isinstance(el.tag, str):
            continue
        tag = el.tag.split('}')[-1]
        a = dict(el.attrib)
        animated = a.get('attributeName', '').split(':')[-1] == 'href'
        for k, v in a.items():
            if k in LINKS or (animated and k in ('to', 'from', 'by')):
                urls = [v]
            elif animated and k == 'values':
                urls = [x.strip() for x in v.split(';')]
            else:
                continue
            for u in urls:
                links += 1
                if scheme(u) in ('javascript', 'vbscript', 'data'):
                    live.append('%s %s=%r' % (tag, k, v))
        if tag == 'input':
            inputs.append([a.get('value'), a.get('type')])
    print(json.dumps({'live': live, 'links': links, 'inputs': inputs}))
)");
    const QByteArray out = testsupport::ProgramOutput(testsupport::Python(), QStringList{"-c", script} + pages);
    QList<QJsonObject> parsed;
    for (const QByteArray &line : out.split('\n'))
        if (!line.trimmed().isEmpty())
            parsed << QJsonDocument::fromJson(line).object();
    return parsed;
}
