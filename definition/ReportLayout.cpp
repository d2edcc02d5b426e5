#include "definition/ReportLayout.h"

#include "definition/ReportLayoutItems.h"

namespace definition {

ReportLayout ReadReportLayout(StreamReader &stream)
{
    const TextScramble plain;
    io::ItemReader reader(stream, plain);
    ReportLayout layout;
    io::ReportLayoutItems(reader, layout);
    return layout;
}

void WriteReportLayout(StreamWriter &stream, const ReportLayout &layout)
{
    const TextScramble plain;
    io::ItemWriter writer(stream, plain);
    io::ReportLayoutItems(writer, layout);
}

} // namespace definition
