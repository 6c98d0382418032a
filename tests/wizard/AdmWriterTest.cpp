/*
 * Runs the writer that saves pending document records to ".adm" files, with a timer fired by hand.
 * The fixture builds folders, a dictionary and settings; tests queue records in the global pending
 * lists, and closing the last writer puts them on disk, where they are read back. The writers
 * share their count, the lists and one timer. Records must be queued after a writer exists,
 * because constructing the first writer drops lists left from before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoibBuilder.h"
#include "os/FileSystem.h"
#include "recfile/Aliases.h"
#include "recfile/Settings.h"
#include "recfile/WFile.h"
#include "structs/StructDict.h"
#include "support/RecordingPrompt.h"
#include "support/TempDir.h"
#include "wizard/engine/AdmWriter.h"

namespace {

// Timers that fire when the test says so.
class ManualTimer : public AdmTimer {
public:
    explicit ManualTimer(std::function<void()> onTimer) : onTimer_(std::move(onTimer)) {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool on) override { enabled_ = on; }
    unsigned Interval() const override { return interval_; }
    void SetInterval(unsigned ms) override { interval_ = ms; }
    // A disabled timer ignores the call, so a test sees a tick only when the writer has left the
    // timer running.
    void Fire() {
        if (enabled_) onTimer_();
    }

private:
    std::function<void()> onTimer_;
    bool enabled_ = false;
    unsigned interval_ = 0;
};

class ManualHost : public AdmTimerHost {
public:
    std::unique_ptr<AdmTimer> CreateTimer(std::function<void()> onTimer) override {
        // Counted so that a test can tell a reused timer from a new one.
        ++created;
        return std::make_unique<ManualTimer>(std::move(onTimer));
    }
    void ProcessMessages() override {}
    int created = 0;
};

ManualTimer& Timer() {
    // The cast holds because the fixture's host makes nothing but ManualTimer objects. SetPeriod
    // must have run first: without a timer the pointer is null.
    return *static_cast<ManualTimer*>(TAdmWriter::Timer());
}

// Aliases of the document folders, the dictionary of a generated "boib.zol", a timer host of the
// test's own and settings that ask for periodic saving every 90 minutes.
class AdmWriter : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* alias : {"LSS", "LDC", "LPD", "LKP", "LBN"}) {
            EXPECT_TRUE(os::MakeFolder(dir / alias));
            AddAlias(alias, dir / alias);
        }
        // The file must be written before the dictionary can be read from it.
        MakeBoibFile(dir / "boib.zol");
        auto boib = WFile::CreateReadOnly(dir / "boib.zol");
        dict = std::make_unique<TStructDict>(*boib);
        StructDict = dict.get();
        SetAdmTimerHost(&host);
        // Saved before the changes below, so that TearDown can restore the settings for later
        // tests.
        savedCfg = CfgData;
        CfgData.SetAdmPeriodMs(5400000);
        CfgData.SetFlags(kCfgPeriodicSaving);
    }
    void TearDown() override {
        CfgData = savedCfg;
        // The global pointers are cleared while host and dict still exist; both are members and
        // are destroyed after TearDown.
        SetAdmTimerHost(nullptr);
        StructDict = nullptr;
        FreeAliasLists();
    }
    // Queues a record of the given type, creating the list on first use. The list owns the record,
    // so the returned pointer is good only until the list is emptied.
    static Boib181* Add(int type, uint8_t state, const std::string& text = "") {
        auto& list = AdmPending[static_cast<size_t>(type)];
        if (!list) list = std::make_unique<AdmList>();
        auto item = std::make_unique<Boib181>();
        item->SetSaveState(state);
        // The one-based position in the list, which later shows the order in the file: the first
        // record gets 1.
        item->Raw0[0] = static_cast<uint8_t>(list->size() + 1);
        item->SetText(0, text);
        list->push_back(std::move(item));
        return list->back().get();
    }
    // The records of an ".adm" file, read back with the record-file reader and unpacked.
    std::vector<std::pair<std::string, int>> ReadAdm(const std::string& name) {
        std::vector<std::pair<std::string, int>> items;
        auto file = WFile::CreateMode(name, 1);
        WRec rec;
        while (file->ReadRec(rec)) {
            EXPECT_EQ(0, rec.type);
            Boib181 item;
            dict->UnpackRec(181, &rec, &item);
            // Position and save state are packed into one number: the second record with state 3
            // gives 2 * 10 + 3 = 23.
            items.emplace_back(std::string(item.Text(0)), item.Raw0[0] * 10 + item.SaveState());
        }
        return items;
    }

    TempDir dir;
    RecordingPrompt prompt;
    ManualHost host;
    std::unique_ptr<TStructDict> dict;
    s_Cfg savedCfg;
};

} // namespace

TEST_F(AdmWriter, FileNamesComeFromTheDocumentTypeTable) {
    EXPECT_EQ(dir / "LSS" + "\\ss.adm", AdmFileName(0));
    // Types 2 and 10 share one file.
    EXPECT_EQ(AdmFileName(2), AdmFileName(10));
    EXPECT_EQ(dir / "LBN" + "\\sgd.adm", AdmFileName(9));
    EXPECT_EQ("DOPR", DocTypeTag(18));
    EXPECT_EQ("", DocTypeTag(19));
    EXPECT_EQ("", DocTypeTag(-1));
    // A type outside the table throws here, while DocTypeTag answers with an empty text.
    EXPECT_THROW(AdmFileName(19), Exception);
}

TEST_F(AdmWriter, FlushWithoutListsWritesNothingAndDeletesTheTimer) {
    TAdmWriter writer;
    writer.SetPeriod(1000);
    ASSERT_NE(nullptr, TAdmWriter::Timer());
    // Flushing with true also deletes the timer, even when there is nothing to write.
    writer.Flush(true);
    EXPECT_EQ(nullptr, TAdmWriter::Timer());
    writer.Close();
    for (const char* alias : {"LSS", "LDC", "LPD", "LKP", "LBN"}) {
        std::vector<os::DirEntry> entries;
        EXPECT_TRUE(os::ListDirectory(dir / alias, entries)) << alias;
        EXPECT_TRUE(entries.empty()) << alias;
    }
}

TEST_F(AdmWriter, TheLastWriterWritesThePendingRecordsInListOrder) {
    TAdmWriter first;
    auto second = std::make_unique<TAdmWriter>();
    Add(0, 0, "кошторис");
    Add(0, 3, "");
    Add(10, 2, "pd");
    // Another writer is still open, so this close only lowers the count and the records stay
    // pending.
    first.Close();
    EXPECT_FALSE(os::FileExists(AdmFileName(0)));
    EXPECT_EQ(1, TAdmWriter::InstanceCount());
    second->Close();
    EXPECT_EQ(0, TAdmWriter::InstanceCount());
    using Items = std::vector<std::pair<std::string, int>>;
    // Writing keeps the save states as they were: 0 gives 10 and 3 gives 23.
    EXPECT_EQ((Items{{"кошторис", 10}, {"", 23}}), ReadAdm(AdmFileName(0)));
    EXPECT_EQ((Items{{"pd", 12}}), ReadAdm(AdmFileName(10)));
    // The lists are emptied but not deleted.
    EXPECT_TRUE(AdmPending[0]->empty());
    EXPECT_TRUE(AdmPending[10]->empty());
    EXPECT_FALSE(os::FileExists(AdmFileName(1)));
}

TEST_F(AdmWriter, TheTimersTickMarksRecordsOfTheFirstThreeTypesForSaving) {
    TAdmWriter writer;
    Boib181* a = Add(0, 0);
    Boib181* b = Add(0, 2);
    Boib181* c = Add(0, 3);
    Boib181* d = Add(2, 3);
    Boib181* e = Add(3, 0);
    writer.SetPeriod(1000);
    // A tick turns states 0 and 3 into 1 and leaves 2 alone. The record of type 3 lies beyond the
    // types it visits and keeps its 0.
    Timer().Fire();
    EXPECT_EQ(1, a->SaveState());
    EXPECT_EQ(2, b->SaveState());
    EXPECT_EQ(1, c->SaveState());
    EXPECT_EQ(1, d->SaveState());
    EXPECT_EQ(0, e->SaveState());
    EXPECT_TRUE(Timer().Enabled());
    // Closing empties the lists, so the five pointers must not be used after this.
    writer.Close();
    using Items = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ((Items{{"", 11}, {"", 22}, {"", 31}}), ReadAdm(AdmFileName(0)));
}

TEST_F(AdmWriter, SetPeriodStartsWithTheSettingsAndIgnoresTheCurrentPeriod) {
    TAdmWriter writer;
    writer.SetPeriod(1000);
    // The first call creates the timer with the 5400000 ms of the settings, not with the 1000
    // passed in.
    EXPECT_EQ(5400000u, Timer().Interval());
    EXPECT_TRUE(Timer().Enabled());
    writer.SetTimerEnabled(false);
    // The period is already current, so the call returns without turning the timer on again.
    writer.SetPeriod(5400000);
    EXPECT_FALSE(Timer().Enabled());
    CfgData.SetFlags(0);
    // A new period is taken over even with periodic saving off, but the timer stays disabled.
    writer.SetPeriod(60000);
    EXPECT_EQ(60000u, Timer().Interval());
    EXPECT_FALSE(Timer().Enabled());
    CfgData.SetFlags(kCfgPeriodicSaving);
    writer.EnableByFlags();
    EXPECT_TRUE(Timer().Enabled());
    writer.StopTimer();
    EXPECT_FALSE(Timer().Enabled());
    // The period changes and the stop all worked on the same timer.
    EXPECT_EQ(1, host.created);
    writer.Close();
}

TEST_F(AdmWriter, AWriterLeftWithoutCloseWritesNothing) {
    {
        TAdmWriter writer;
        // Queued after the writer is constructed; its destructor then discards the record, since
        // Close was not called.
        Add(1, 0, "x");
        writer.SetPeriod(1000);
    }
    EXPECT_FALSE(os::FileExists(AdmFileName(1)));
    EXPECT_TRUE(AdmPending[1]->empty());
    EXPECT_EQ(nullptr, TAdmWriter::Timer());
    TAdmWriter next;
    // Constructing a first writer resets the list itself, where the destructor had only emptied
    // it.
    EXPECT_EQ(nullptr, AdmPending[1]);
    next.Close();
}
