#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "recfile/DocTypes.h"
#include "recfile/WRec.h"
#include "structs/BoibClasses.h"

// The timer of the data-set writer: the form library's timer on Windows.
class AdmTimer {
public:
    virtual ~AdmTimer() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool on) = 0;
    virtual unsigned Interval() const = 0;
    virtual void SetInterval(unsigned ms) = 0;
};

// What the writer needs of the user interface: timers and letting it process pending messages.
class AdmTimerHost {
public:
    virtual ~AdmTimerHost() = default;
    // A new disabled timer that calls onTimer from the message loop while it is enabled.
    virtual std::unique_ptr<AdmTimer> CreateTimer(std::function<void()> onTimer) = 0;
    virtual void ProcessMessages() = 0;
};

// null restores the default: timers that keep their settings and never fire. The caller keeps the
// host alive while it is installed.
void SetAdmTimerHost(AdmTimerHost* host);

// The records of one document type waiting to be written into its ".adm" file.
using AdmList = std::vector<std::unique_ptr<Boib181>>;
// One list per document type; null means no list.
extern std::array<std::unique_ptr<AdmList>, kDocTypeCount> AdmPending;

// Saving states of a pending record.
constexpr uint8_t kAdmMarked = 1;

// The deferred writer of ".adm" data-set files: the pending lists, the timer that marks their
// records for saving and the final write are shared by all writers; the first writer of a period
// starts with no lists and the last one's Close writes what is pending.
class TAdmWriter {
public:
    TAdmWriter();
    // Without Close (an error on the way): the last writer empties the lists and deletes the timer
    // without writing.
    ~TAdmWriter();
    TAdmWriter(const TAdmWriter&) = delete;
    TAdmWriter& operator=(const TAdmWriter&) = delete;

    // The end of the writer's life: the last one flushes (writes) what is pending. Runs once.
    void Close();
    // Final: writes each non-empty list into its ".adm" file. Then empties the lists and deletes
    // the timer.
    void Flush(bool Final);
    // The timer's period: a new one is started disabled with CfgData's period; then enabled by
    // CfgData's flags. The current period changes nothing.
    void SetPeriod(int Ms);
    void SetTimerEnabled(bool on);
    // Enables the timer when CfgData's flags ask for periodic saving.
    void EnableByFlags();
    // Waits for a running timer handler, then disables the timer.
    void StopTimer();
    // Marks the records of document types 0, 1 and 2 in states 0 and 3 for saving.
    static void OnTimer();

    // The shared timer, null while there is none.
    static AdmTimer* Timer();
    static int InstanceCount();

private:
    void Release(bool write);

    WRec rec_;
    bool closed_ = false;
};

// The ".adm" file of a document type: its alias folder and its code.
std::string AdmFileName(int DocType);
// The folder tag of a document type; "" outside 0 .. 18.
std::string DocTypeTag(int DocType);
