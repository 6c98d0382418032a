// Screen-description records in: loaded into a grid and laid out at several sizes. The input is a
// sequence of records, each a uint16 length and that many data bytes, stored as logical file 0 of a
// compound file. Any outcome but the library's Exception is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "GridTestHost.h"
#include "recfile/BoibFile.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "support/RawRecordWriter.h"

namespace {

std::string CompoundOf(const uint8_t* data, size_t size) {
    RawRecordWriter w;
    w.CompoundHeader(1);
    uint32_t start = w.Size();
    size_t at = 0;
    while (at + 2 <= size) {
        size_t len = data[at] | (data[at + 1] << 8);
        at += 2;
        if (len > size - at) len = size - at;
        w.Record(0, -1, std::string(reinterpret_cast<const char*>(data + at), len));
        at += len;
    }
    w.End();
    w.SetEntry(0, start, w.Size() - start);
    w.EndHere();
    return w.Bytes();
}

void LayOut(TestGrid& g) {
    g.Grid.TabRead = [](TObject*, TypeRead, TZTabIndex*, WRec*) { return false; };
    g.Grid.TabOpen(nullptr, 0, true);
    for (int size : {1, 37, 600}) {
        g.Host.Width = size;
        g.Host.Height = size / 2 + 1;
        g.Grid.WMSize();
    }
    g.Host.Slider = true;
    g.Grid.StretchColumns();
    g.Grid.SetShapCellText(0, "Ширший заголовок, що переноситься");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("screen_load");
    std::string bytes = CompoundOf(data, size);
    file.Store(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    try {
        auto boib = WFile::CreateReadOnly(file.Name());
        BoibFile = boib.get();
        for (int ppi : {96, 120}) {
            ScreenPpiScope scope(ppi);
            TestGrid g;
            try {
                g.Grid.LoadScreen(0);
                LayOut(g);
            } catch (const Exception&) {
            }
        }
        BoibFile = nullptr;
    } catch (const Exception&) {
        BoibFile = nullptr;
    }
    return 0;
}
