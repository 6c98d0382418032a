// Loads a structure dictionary from arbitrary records of logical file 1426 and walks an arbitrary
// packed record under each structure it defines: field offsets and values, texts and values back,
// in-place replacement, unpacking, packing, the object services. Any outcome but the library's
// Exception (a crash, a sanitizer report, a leak, a hang) is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "StructDictInput.h"
#include "recfile/BoibFile.h"
#include "recfile/FileServices.h"
#include "recfile/WFile.h"
#include "rtl/Exception.h"
#include "structs/StructDict.h"

namespace {

// Structures walked per input, and elements per field: enough to reach every kind of field.
constexpr int kStructsWalked = 16;
constexpr int kElemsWalked = 4;

bool IsText(uint8_t type) {
    return type == dft_Str16 || type == dft_Str8A || type == dft_Str8B;
}

// A record object as raw bytes whose strings are released at the end.
class Object {
public:
    Object(const TStructDict& dict, int n) : dict_(dict), n_(n), bytes_(dict.ObjectSize(n) + 1) {}
    ~Object() { dict_.ClearObject(n_, bytes_.data()); }
    void* Data() { return bytes_.data(); }

private:
    const TStructDict& dict_;
    int n_;
    std::vector<uint8_t> bytes_;
};

void WalkFields(TStructDict& dict, int n, WRec& rec) {
    const int f = dict.FieldCount(n);
    std::vector<int> offs(f);
    dict.FieldOffsets(n, rec, offs.data());
    S_FieldRef ref;
    ref.StructNo = n;
    ref.Rec = &rec;
    ref.FieldOffs = offs.data();
    std::string text;
    for (int k = 0; k < f; ++k)
        for (int e = 0; e < kElemsWalked; ++e) {
            ref.FieldNo = k;
            ref.ElemNo = e;
            if (!dict.GetFieldValue(&ref)) break;
            dict.ValueToText(ref.Type, ref.Value, &text, e - 2, ref.Len);
            try {
                // Strings grow by e characters; numbers take their own text back.
                int len = 0;
                const std::string copy = IsText(ref.Type) ? text + std::string(e, 'z') : text;
                ref.NewValue = dict.TextToValue(ref.Type, copy, &len);
                ref.NewLen = len;
                if (ref.NewValue != nullptr) dict.SetFieldValue(&ref);
            } catch (const Exception&) {
            }
            dict.FieldOffsets(n, rec, offs.data());
        }
}

void WalkObjects(TStructDict& dict, int n, const WRec& packed) {
    Object a(dict, n), b(dict, n), c(dict, n);
    dict.UnpackRec(n, &packed, a.Data());
    dict.CopyObject(n, a.Data(), b.Data());
    dict.ObjectsEqual(n, a.Data(), b.Data());
    dict.MergeFields(n, c.Data(), b.Data(), a.Data());
    WRec out;
    try {
        dict.PackRec(n, b.Data(), 0, &out);
        dict.UnpackRec(n, &out, c.Data());
    } catch (const Exception&) {
    }
    try {
        dict.EmptyRec(n, &out);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFile file("struct_dict");
    const StructDictInput in = DecodeStructDictInput(data, size);
    try {
        os::DiscardFile(file.Name());
        CreateCompoundFile(file.Name(), kStructDictLogFile + 1, nullptr);
        auto boib = WFile::Create(file.Name());
        boib->OpenLogFileWrite(kStructDictLogFile);
        for (const std::string& r : in.Records) boib->AppendRec(0, static_cast<uint16_t>(r.size()), r.data());
        boib->CloseLogFile(kStructDictLogFile, true);

        TStructDict dict(*boib);
        WRec rec;
        const size_t len = std::min(in.Packed.size(), static_cast<size_t>(MaxRecLen));
        std::copy(in.Packed.begin(), in.Packed.begin() + len, rec.data.begin());
        rec.len = static_cast<uint16_t>(len);
        for (int n = in.Start, walked = 0; n < dict.StructCount() && walked < kStructsWalked; ++n) {
            if (!dict.IsDefined(n)) continue;
            ++walked;
            WalkObjects(dict, n, rec);
            WRec edited = rec;
            WalkFields(dict, n, edited);
        }
        boib->Close();
    } catch (const Exception&) {
    }
    return 0;
}
