#pragma once

#include <string>

// The files and folders the tool makes on its way to a result: removed on every way out, an error
// (the owner's destructor), SIGINT, SIGTERM or SIGHUP (the handler InstallInterruptCleanup sets up),
// so that an interrupted or failed command leaves nothing behind. A folder goes with everything in it.
class WorkPath {
public:
    explicit WorkPath(std::string path);
    ~WorkPath();
    WorkPath(const WorkPath&) = delete;
    WorkPath& operator=(const WorkPath&) = delete;

    const std::string& Path() const { return path_; }
    // The path has become the result: it is no longer removed.
    void Keep();

private:
    std::string path_;
    int slot_ = -1; // its place among the paths a signal removes; -1 for none
    bool kept_ = false;
};

// A fresh folder for work files in the temporary folder, removed with them at the end.
class WorkFolder {
public:
    WorkFolder();
    // The folder's path with a trailing separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    WorkPath owner_;
};

// A new empty file beside target ("name.N.part", N the first number free) that becomes target in
// one step by Commit, replacing an old target only then; removed unless committed.
class PartFile {
public:
    explicit PartFile(const std::string& target);
    const std::string& Path() const { return owner_.Path(); }
    void Commit();

private:
    std::string target_;
    WorkPath owner_;
};

// Removes the work paths alive when the process is told to stop, then stops it as the signal
// would have. Windows: nothing (the console's Ctrl+C ends the process as before).
void InstallInterruptCleanup();
