// The CAB the build packs: read back with readers of our own, its manifest checked entry by
// entry against the layout written out here, every file against the build's own.
#include "cab_reader.h"
#include "ce_manifest.h"
#include "device_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::wstring kBin = QX_BIN_DIR_W;

int NumberOf(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4) {
        return -1;
    }
    return std::stoi(name.substr(dot + 1));
}

TEST(Cab, HoldsTheManifestTheSetupLibraryAndTheDeliverablesInTheInstallersOrder) {
    TBytes cab = ReadBytes(QX_CAB_W);
    std::vector<RCabMember> members;
    std::string why;
    ASSERT_TRUE(ReadCabinet(cab, members, why)) << why;
    ASSERT_EQ(members.size(), 6u);
    EXPECT_EQ(NumberOf(members[0].Name), 0);
    EXPECT_EQ(NumberOf(members[1].Name), 999);
    for (std::size_t i = 2; i < members.size(); ++i) {
        EXPECT_LT(NumberOf(members[i].Name), NumberOf(members[i - 1].Name)) << members[i].Name;
    }
    EXPECT_EQ(members[1].Bytes, ReadBytes(kBin + L"\\qxsetup.dll"));

    RManifest manifest;
    ASSERT_TRUE(ReadManifest(members[0].Bytes, manifest, why)) << why;
    EXPECT_EQ(manifest.Field16, 1u);
    EXPECT_EQ(manifest.Architecture, 0u);
    EXPECT_EQ(manifest.MinMajor, 5u);
    EXPECT_EQ(manifest.MinMinor, 0u);
    EXPECT_EQ(manifest.MaxMajor, 0u);
    EXPECT_EQ(manifest.AppName, "Quessor");
    EXPECT_EQ(manifest.Provider, "Orvane");
    EXPECT_EQ(manifest.UnsupportedLength, 0u);
    EXPECT_EQ(manifest.Hives, 0u);
    EXPECT_EQ(manifest.Keys, 0u);
    EXPECT_EQ(manifest.Links, 0u);
    ASSERT_EQ(manifest.Folders.size(), 1u);
    EXPECT_EQ(manifest.Folders.begin()->second, "%CE1%\\Quessor");

    const std::pair<int, std::string> expected[] = {
        {1, "eglshim.dll"}, {2, "clforward.dll"}, {3, "qx3dconfhires.gfx"}, {4, "drvconf.exe"}};
    ASSERT_EQ(manifest.Files.size(), std::size(expected));
    // The section may list them in any order.
    std::sort(manifest.Files.begin(), manifest.Files.end(),
              [](const RManifestFile& a, const RManifestFile& b) { return a.Number < b.Number; });
    for (std::size_t i = 0; i < manifest.Files.size(); ++i) {
        const RManifestFile& file = manifest.Files[i];
        SCOPED_TRACE(file.Name);
        EXPECT_EQ(file.Number, expected[i].first);
        EXPECT_EQ(file.Name, expected[i].second);
        EXPECT_EQ(file.Folder, manifest.Folders.begin()->first);
        EXPECT_EQ(file.Unknown, file.Number);
        EXPECT_EQ(file.Flags, 0x40000002u); // always overwrite, never skip
        int carried = 0;
        for (const RCabMember& member : members) {
            if (NumberOf(member.Name) == file.Number) {
                ++carried;
                std::wstring name(file.Name.begin(), file.Name.end());
                EXPECT_EQ(member.Bytes, ReadBytes(kBin + L"\\" + name));
            }
        }
        EXPECT_EQ(carried, 1);
    }
}

TEST(Cab, TheManifestWriterRefusesWhatTheFormatCannotHold) {
    using qx::install::RCeManifest;
    RCeManifest fine{"App", "Maker", {"%CE1%", "App"}, {{1, "a.dll"}}};
    EXPECT_FALSE(qx::install::WriteCeManifest(fine).empty());
    RCeManifest noFiles = fine, numberZero = fine, numberSetup = fine, noFolder = fine;
    noFiles.Files.clear();
    numberZero.Files[0].Number = 0;
    numberSetup.Files[0].Number = 999;
    noFolder.Folder.clear();
    for (const RCeManifest& bad : {noFiles, numberZero, numberSetup, noFolder}) {
        EXPECT_TRUE(qx::install::WriteCeManifest(bad).empty());
    }
    RManifest read;
    std::string why;
    TBytes bytes = qx::install::WriteCeManifest(fine);
    ASSERT_TRUE(ReadManifest(bytes, read, why)) << why;
    EXPECT_EQ(read.Folders.begin()->second, "%CE1%\\App");
    // Every cut of it is told, not read past its end.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(ReadManifest(TBytes(bytes.begin(), bytes.begin() + static_cast<long>(length)),
                                  read, why))
            << length;
    }
}

} // namespace
