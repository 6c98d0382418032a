#pragma once

#include <string>
#include <vector>

// A tree of folders on one of the rig's drives for the folder controls, removed at the end.
class FolderTree {
public:
    // Root: a folder of a drive; Folders: paths below it, made in the order given.
    FolderTree(const std::string& Root, const std::vector<std::string>& Folders);
    ~FolderTree();
    FolderTree(const FolderTree&) = delete;
    FolderTree& operator=(const FolderTree&) = delete;

    const std::string& Root() const { return root_; }
    std::string operator/(const std::string& Name) const { return root_ + "\\" + Name; }

private:
    std::string root_;
};

// A WM_DEVICECHANGE of a volume arriving or going (DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE)
// sent to Window, as the system broadcasts it; Type other than DBT_DEVTYP_VOLUME sends another kind
// of device.
void SendVolumeChange(void* Window, unsigned Event, char Letter, unsigned Type = 2);

// The texts of the entries of a combo box window, as the window holds them.
std::vector<std::string> ComboItems(void* Window);
