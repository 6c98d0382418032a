#pragma once

#include <string>
#include <vector>

#include "GridTestHost.h"
#include "RandomGridSupport.h"
#include "RandomRecordOps.h"
#include "RecordOpsFixture.h"

// Two grids whose lines come from their owners, writing the records they change to the one shared
// work file: each step changes one grid's lines, and a reopen hands every changed grid's lines back
// to its owner and reads them again. Each grid is checked against a model of its lines.
class RandomOwnerGrids {
public:
    explicit RandomOwnerGrids(const random_grid::Texts& initial);
    RandomOwnerGrids(const RandomOwnerGrids&) = delete;
    RandomOwnerGrids& operator=(const RandomOwnerGrids&) = delete;

    // Runs one step on one of the grids; what it did goes to what, "" when both grids agree.
    std::string Step(const RandomStep& s, std::string& what, StateCounts& reached);
    // Closes both grids, handing changed lines back, and opens them on what their owners hold.
    std::string Reopen(StateCounts& reached);

private:
    struct Owner {
        random_grid::Texts Held;  // what the owner serves
        random_grid::Texts Lines; // what the grid must show
        random_grid::Texts Handed;
        bool HandOver = false;
        size_t Next = 0;
        // Last, so that the grid, which hands its lines over when it goes, goes first.
        TestGrid G;
    };
    void Open(Owner& o);
    std::string Agreement(Owner& o, int k);

    SharedWorkScope work_;
    Owner owners_[2];
};
