#include "ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstddef>

namespace {

// A fixed stream serial number, so that every build writes the same bytes.
constexpr int streamSerial = 0x50495652;
// Samples handed to the encoder at a time.
constexpr std::size_t feedSamples = 4096;

void appendPage(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The encoder's state, released in the reverse order of its making.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool started = false;

    Encoder() { vorbis_info_init(&info); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder()
    {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }

    bool start(int rate, float quality)
    {
        if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
            return false;
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, streamSerial);
        started = true;
        return true;
    }

    // The three header packets, each on a page of its own as the format asks.
    void writeHeaders(std::string& out)
    {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            appendPage(out, page);
        }
    }

    // Encodes whatever blocks the samples fed so far complete.
    void drain(std::string& out)
    {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                }
            }
        }
    }

    void feed(const Samples& samples, std::string& out)
    {
        for (std::size_t at = 0; at < samples.size(); at += feedSamples) {
            const std::size_t count = std::min(feedSamples, samples.size() - at);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i) {
                buffer[0][i] = static_cast<float>(std::clamp(samples[at + i], -1.0, 1.0));
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            drain(out);
        }
    }

    // No more samples: the last packet is marked as the stream's end, and
    // the stream puts out its last page with it.
    void finish(std::string& out)
    {
        vorbis_analysis_wrote(&dsp, 0);
        drain(out);
    }
};

}  // namespace

std::string oggVorbisFileBytes(const Samples& samples, int rate, float quality)
{
    Encoder encoder;
    if (!encoder.start(rate, quality)) {
        return {};
    }
    std::string out;
    encoder.writeHeaders(out);
    encoder.feed(samples, out);
    encoder.finish(out);
    return out;
}
