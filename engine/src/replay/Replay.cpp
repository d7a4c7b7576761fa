// Replay: the file's frame around the body, zlib's deflate and CRC-32, and the body's fields.
#include "engine/replay/Replay.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <cstring>

#include <fmt/format.h>

#include "engine/crypto/Base64.h"
#include "engine/replay/InputLog.h"
#include "engine/storage/AtomicFile.h"
#include "replay/Varint.h"

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> Magic{'P', 'R', 'R', 'P'};
constexpr std::size_t CrcBytes = 4;
// The mark, one format byte and the checksum make 9 bytes. DecodeReplay tests this first, so
// reading the format byte and splitting off the checksum stay inside the bytes.
constexpr std::size_t MinReplayBytes = Magic.size() + 1 + CrcBytes;
constexpr std::string_view LinkFragment = "#replay=";
constexpr std::size_t MaxFieldBytes = 64 * 1024;  // the version, the progress, the end state

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    // With a null buffer, crc32 returns the value a checksum starts from.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt: a replay is far below its limit.
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

// The body's fields, read strictly in order.
class BodyReader {
public:
    explicit BodyReader(std::span<const std::uint8_t> body) : body_(body) {}

    bool Varint(std::uint64_t& value) { return varint::Get(body_, at_, value) == varint::Read::Ok; }
    bool Text(std::string& out) {
        std::uint64_t size = 0;
        // A length larger than what is left is refused before anything is copied.
        if (!Varint(size) || size > MaxFieldBytes || size > body_.size() - at_) return false;
        out.assign(reinterpret_cast<const char*>(body_.data() + at_), static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return true;
    }
    bool Fixed64(std::uint64_t& value) {
        if (body_.size() - at_ < 8) return false;
        value = 0;
        // Low byte first, as EncodeReplay writes it: the bytes 34 12 and six zeros read as 0x1234.
        for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(body_[at_++]) << (8 * i);
        return true;
    }
    // A view into the body, valid only as long as the body is.
    std::span<const std::uint8_t> Rest() const { return body_.subspan(at_); }

private:
    std::span<const std::uint8_t> body_;
    std::size_t at_ = 0;
};

// Appends to out in chunks of up to 16 KB. The stream's end, an error or a stall leaves the loop,
// and only a stream that ended with its input used up counts as success.
bool Inflate(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "damaged: its body cannot be inflated";
        return false;
    }
    // zlib's next_in is not const by default, though inflate only reads through it.
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    std::array<std::uint8_t, 16 * 1024> chunk{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t made = chunk.size() - stream.avail_out;
        // Tested before the chunk is stored, so a small body that unpacks to something huge is
        // stopped at the limit instead of filling memory.
        if (out.size() + made > MaxInflatedReplayBytes) {
            inflateEnd(&stream);
            error = fmt::format("too large: its body inflates past {} MB", MaxInflatedReplayBytes >> 20);
            return false;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(made));
        // No progress with input left is a stream that cannot go on.
        if (result == Z_BUF_ERROR && made > 0) result = Z_OK;
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) error = "damaged: its body does not inflate whole";
    return whole;
}

}  // namespace

// The order of the body's fields is the order DecodeReplay reads them in. The input goes last and
// without a length, because the reader takes all that remains as input.
std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
    std::vector<std::uint8_t> body;
    body.reserve(replay.input.size() + replay.progress.size() + replay.endState.size() + 64);
    varint::PutText(body, replay.gameVersion);
    for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(replay.contentHash >> (8 * i)));
    varint::Put(body, replay.seed);
    varint::Put(body, static_cast<std::uint32_t>(replay.level));
    varint::PutText(body, replay.progress);
    varint::PutText(body, replay.endState);
    body.insert(body.end(), replay.input.begin(), replay.input.end());

    std::vector<std::uint8_t> file(Magic.begin(), Magic.end());
    file.push_back(ReplayFormatVersion);
    // compressBound gives the most room the deflated body can need. compress2 then sets deflated
    // to the size used, and the second resize drops the rest.
    uLongf deflated = compressBound(static_cast<uLong>(body.size()));
    const std::size_t at = file.size();
    file.resize(at + deflated);
    compress2(file.data() + at, &deflated, body.data(), static_cast<uLong>(body.size()), Z_BEST_COMPRESSION);
    file.resize(at + deflated);
    // Covers the mark, the format byte and the deflated body, so it is taken before its own four
    // bytes are added.
    const std::uint32_t crc = Crc(file);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return file;
}

// Gives either a replay or an error. The format is compared ahead of the checksum, so a file of
// another format is reported as such and not as damaged.
ReplayDecoding DecodeReplay(std::span<const std::uint8_t> bytes) {
    ReplayDecoding out;
    const auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    if (bytes.size() < MinReplayBytes) return fail("truncated: too short to be a replay");
    if (!std::equal(Magic.begin(), Magic.end(), bytes.begin())) return fail("not a replay: it does not start as one");
    if (bytes[Magic.size()] != ReplayFormatVersion)
        return fail(fmt::format("a replay of format {}, and this build reads format {}", bytes[Magic.size()],
                                ReplayFormatVersion));
    if (bytes.size() > MaxReplayBytes)
        return fail(fmt::format("too large: {} bytes, and a replay is at most {} MB", bytes.size(), MaxReplayBytes >> 20));
    const std::span<const std::uint8_t> covered = bytes.first(bytes.size() - CrcBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < CrcBytes; ++i) stored |= static_cast<std::uint32_t>(bytes[covered.size() + i]) << (8 * i);
    if (Crc(covered) != stored) return fail("damaged or truncated: its checksum does not match");

    std::vector<std::uint8_t> body;
    // Inflate has already put its reason into out.error.
    if (!Inflate(covered.subspan(Magic.size() + 1), body, out.error)) return out;
    BodyReader reader(body);
    Replay replay;
    std::uint64_t seed = 0, level = 0;
    // The chain reads the fields in their written order and stops at the first that fails. Seed
    // and level are read as 64 bits and bounded here, so the casts below keep their values.
    if (!reader.Text(replay.gameVersion) || !reader.Fixed64(replay.contentHash) || !reader.Varint(seed) ||
        !reader.Varint(level) || !reader.Text(replay.progress) || !reader.Text(replay.endState) ||
        seed > 0xffffffffu || level > 0x7fffffffu)
        return fail("damaged: its header does not read");
    replay.seed = static_cast<std::uint32_t>(seed);
    replay.level = static_cast<int>(level);
    const std::span<const std::uint8_t> input = reader.Rest();
    std::string problem;
    // The number of frames is not a field of the body: it is counted by reading the input through,
    // which also shows that the input decodes.
    replay.frames = InputLogReader::Check(input, problem);
    if (replay.frames < 0) return fail("damaged: its input does not read: " + problem);
    // The input is still a view into the local body, so the replay takes its own copy.
    replay.input.assign(input.begin(), input.end());
    out.replay = std::move(replay);
    return out;
}

std::string ReplayLinkText(const Replay& replay) { return Base64::EncodeUrl(EncodeReplay(replay)); }

// The limit's division rounds down, and the extra 4 makes room for a last, partial group: 10 bytes
// would allow 16 characters. DecodeReplay applies the exact limit to the decoded bytes.
ReplayDecoding DecodeReplayLinkText(std::string_view text) {
    // Four characters hold three bytes: a text that long is refused undecoded.
    if (text.size() > MaxReplayBytes / 3 * 4 + 4)
        return {std::nullopt, fmt::format("too large: a replay is at most {} MB", MaxReplayBytes >> 20)};
    const auto bytes = Base64::DecodeUrl(text);
    if (!bytes) return {std::nullopt, "damaged: the link's replay is not base64url text"};
    return DecodeReplay(*bytes);
}

ReplayDecoding ReadReplayFile(const std::filesystem::path& file) {
    std::string bytes;
    std::string problem;
    std::error_code ignored;
    // Asking for the size first lets the message name it. If that fails, the read below still has
    // the same limit and gives its own problem.
    if (const auto size = std::filesystem::file_size(file, ignored); !ignored && size > MaxReplayBytes)
        return {std::nullopt, fmt::format("too large: {} bytes, and a replay is at most {} MB", size, MaxReplayBytes >> 20)};
    if (!ReadWholeFile(file, bytes, &problem, MaxReplayBytes)) return {std::nullopt, problem};
    if (bytes.size() >= Magic.size() && std::equal(Magic.begin(), Magic.end(), bytes.begin()))
        return DecodeReplay({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // A text: a link's replay, or the whole link with its "#replay=" fragment.
    std::string_view text = bytes;
    // With no fragment in it, the whole text is taken as the replay.
    if (const auto at = text.find(LinkFragment); at != std::string_view::npos) text.remove_prefix(at + LinkFragment.size());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    ReplayDecoding decoded = DecodeReplayLinkText(text);
    // Recognises DecodeReplayLinkText's message by the word "base64url", so the two have to change
    // together. Other errors are passed on as they are.
    if (!decoded.replay && decoded.error.find("base64url") != std::string::npos)
        decoded.error = "not a replay: neither a replay file nor a replay link";
    return decoded;
}

// The bytes are encoded in full before the file is touched. On false, the reason is left to
// WriteFileAtomically, which gets error to fill.
bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    return WriteFileAtomically(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error);
}

}  // namespace engine
