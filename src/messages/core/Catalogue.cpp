/*
 * Finds a text by number with a front-to-back scan of one logical file and splits its record into
 * fields. FindCatalogueRecord leaves the match in Rec, and ParseCatalogueRecord reads it again
 * from the first byte.
 */
#include "messages/core/Catalogue.h"

#include <algorithm>

#include "recfile/BoibFile.h"

namespace {

// Little-endian fields of record data, read only where the record holds them.
class RecordReader {
public:
    // The smaller of the two sizes counts, so a length larger than the buffer cannot lead past it.
    // The reader keeps a pointer into rec, which must outlive it.
    explicit RecordReader(const WRec& rec)
        : data_(rec.data.data()), size_(std::min<size_t>(rec.len, rec.data.size())) {}

    // pos_ does not pass size_, so the unsigned subtraction cannot wrap.
    bool Has(size_t count) const { return size_ - pos_ >= count; }
    uint8_t U8() { return Has(1) ? static_cast<uint8_t>(data_[pos_++]) : 0; }
    uint16_t U16() {
        if (!Has(2)) {
            pos_ = size_;
            return 0;
        }
        const auto lo = static_cast<uint8_t>(data_[pos_]), hi = static_cast<uint8_t>(data_[pos_ + 1]);
        pos_ += 2;
        return static_cast<uint16_t>(lo | hi << 8);
    }
    // A counted text reaching past the record is no text: the rest of the record is unreadable.
    std::string Counted() {
        const uint16_t length = U16();
        if (!Has(length)) {
            pos_ = size_;
            return {};
        }
        std::string text(data_ + pos_, length);
        pos_ += length;
        return text;
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

} // namespace

bool FindCatalogueRecord(int LogFile, WRec* Rec, int MsgNo) {
    if (!BoibFile || !BoibFile->IsOpen() || MsgNo < 0 || MsgNo > 0xFFFF) return false;
    BoibFile->OpenLogFile(LogFile);
    while (BoibFile->ReadRec(*Rec)) {
        RecordReader r(*Rec);
        r.U8();
        // Has(2) tells a real number 0 from a cut-off record, for which U16 gives 0 too.
        if (r.Has(2) && r.U16() == MsgNo) return true;
    }
    return false;
}

void ParseCatalogueRecord(const WRec* Rec, std::string& Text2, uint8_t& Kind, std::string& Text) {
    RecordReader r(*Rec);
    Kind = r.U8();
    r.U16();
    Text = r.Counted();
    Text2 = r.Counted();
}

void LoadCatalogueText(int MsgNo, int LogFile, std::string& Out) {
    Out.clear();
    WRec rec;
    if (!FindCatalogueRecord(LogFile, &rec, MsgNo)) return;
    std::string text2;
    uint8_t kind = 0;
    ParseCatalogueRecord(&rec, text2, kind, Out);
}
