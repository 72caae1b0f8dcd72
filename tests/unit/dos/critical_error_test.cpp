// INT 24h: host errors DOS calls critical reach the installed handler inside
// the failing call; the call fails whatever the handler answers.

#include <cerrno>

#include "host_dos_fixture.hpp"

namespace dos_test {
namespace {

using platform::dos::Fault;
using platform::dos::FaultPoint;

// Each case names a call, the host error injected into it and the code the INT 24h handler should
// get, if any. The fixture class drives a file through open, transfer and close as far as the
// armed step, and the test then checks the call's result, the last error, the handler's reports
// and the file on the host.
struct CriticalCase {
    const char* what;
    const char* mode;
    Fault fault;
    std::optional<std::uint8_t> code;  // INT 24h DI; empty: not critical
    // GoogleTest finds this by argument lookup and prints the case's name in its messages instead
    // of the raw bytes.
    friend void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.what; }
};

// HostDosTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class CriticalErrors : public HostDosTest, public ::testing::WithParamInterface<CriticalCase> {
protected:
    // Drives one call to the armed fault; true when that call failed.
    bool failing_call(const CriticalCase& c) {
        const bool writing = std::string_view(c.mode) == "wb";
        // An open fault has to be armed before the only open; the other faults wait until the file
        // is open.
        if (c.fault.point == FaultPoint::open) {
            dos.inject(c.fault);
            return !dos.open_file(bytes("TRACK.TRK"), c.mode);
        }
        const auto file = dos.open_file(bytes("TRACK.TRK"), c.mode);
        EXPECT_TRUE(file);
        std::array<std::uint8_t, 8> buffer{};
        if (c.fault.point == FaultPoint::read || c.fault.point == FaultPoint::write) {
            dos.inject(c.fault);
            // The buffer holds two records of 4 bytes, and a failing transfer must report 0 of
            // them.
            const std::size_t records =
                writing ? dos.write_file(*file, buffer, 4) : dos.read_file(*file, buffer, 4);
            dos.close_file(*file);
            return records == 0;
        }
        // What remains are faults met while closing: fsync, close and rename. A written file needs
        // its 8 / 4 = 2 records accepted first, so that the failure belongs to close_file.
        if (writing) {
            EXPECT_EQ(dos.write_file(*file, buffer, 4), 2u);
        }
        dos.inject(c.fault);
        return dos.close_file(*file) == EOF;
    }
};

TEST_P(CriticalErrors, ReportedToTheHandlerAndTheCallFails) {
    write_file(dir / "track.trk", "old track");
    record_critical_errors();
    EXPECT_TRUE(failing_call(GetParam()));
    // After a failed read or write the file has been closed as well, and that close must neither
    // replace the error number nor add a second report.
    EXPECT_EQ(dos.last_error(), GetParam().fault.error);
    if (GetParam().code) {
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].code, *GetParam().code);
        EXPECT_EQ(reported[0].writing, std::string_view(GetParam().mode) == "wb");
    } else {
        EXPECT_TRUE(reported.empty());
    }
    // Opening with "wb" must not cost the old content when a later step fails, even one as late as
    // the rename.
    EXPECT_EQ(read_file(dir / "track.trk"), "old track");
}

// The code depends on the direction as well as the error: EIO gives 0B when reading and 0A when
// writing, and a failing close follows the mode the file was opened with.
INSTANTIATE_TEST_SUITE_P(
    Errors, CriticalErrors,
    ::testing::Values(
        CriticalCase{"open_EROFS", "wb", Fault::fail(FaultPoint::open, EROFS), 0x00},
        CriticalCase{"open_ENXIO", "rb", Fault::fail(FaultPoint::open, ENXIO), 0x02},
        CriticalCase{"open_ENODEV", "rb", Fault::fail(FaultPoint::open, ENODEV), 0x02},
        CriticalCase{"read_EIO", "rb", Fault::fail(FaultPoint::read, EIO), 0x0B},
        CriticalCase{"write_EIO", "wb", Fault::fail(FaultPoint::write, EIO), 0x0A},
        CriticalCase{"write_ENOSPC", "wb", Fault::fail(FaultPoint::write, ENOSPC), 0x0A},
        CriticalCase{"write_EDQUOT", "wb", Fault::fail(FaultPoint::write, EDQUOT), 0x0A},
        CriticalCase{"write_ETXTBSY", "wb", Fault::fail(FaultPoint::write, ETXTBSY), 0x0D},
        CriticalCase{"fsync_EIO", "wb", Fault::fail(FaultPoint::fsync, EIO), 0x0A},
        CriticalCase{"close_EIO_reading", "rb", Fault::fail(FaultPoint::close, EIO), 0x0B},
        CriticalCase{"rename_EROFS", "wb", Fault::fail(FaultPoint::rename, EROFS), 0x00},
        // Ordinary failures: DOS returns them with the carry flag set.
        CriticalCase{"open_ENOENT", "rb", Fault::fail(FaultPoint::open, ENOENT), std::nullopt},
        CriticalCase{"open_EACCES", "wb", Fault::fail(FaultPoint::open, EACCES), std::nullopt},
        CriticalCase{"write_EINVAL", "wb", Fault::fail(FaultPoint::write, EINVAL), std::nullopt},
        CriticalCase{"rename_EXDEV", "wb", Fault::fail(FaultPoint::rename, EXDEV), std::nullopt}),
    [](const auto& param_info) { return std::string(param_info.param.what); });

using WithoutHandler = HostDosTest;

// No recorder is installed here, so the failure cannot depend on a handler's answer.
TEST_F(WithoutHandler, CriticalErrorStillFailsTheCall) {
    write_file(dir / "track.trk", "old track");
    dos.inject(Fault::fail(FaultPoint::open, EIO));
    EXPECT_FALSE(dos.open_file(bytes("TRACK.TRK"), "rb"));
    EXPECT_EQ(load("TRACK.TRK"), "old track");  // the fault was spent
}

}  // namespace
}  // namespace dos_test
