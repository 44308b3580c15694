// A 440 Hz tone encoded as Ogg Vorbis in memory, for the decoder's tests.
#pragma once
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace fixture {

// Runs the Vorbis encoder over a generated sine of peak 0.25, the same in every channel, and
// returns the finished stream. Samples become blocks, blocks become packets, and packets are
// gathered into Ogg pages that are appended to the result.
inline std::vector<uint8_t> MakeOgg(double seconds, int rate = 44100, int channels = 1) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, channels, rate, 0.4f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_page og;
    auto page = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet head, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comment, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comment);
    // The flush that follows closes the page after the three headers, because Vorbis audio has to
    // begin on a fresh page.
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og)) page();
    auto frames = static_cast<int>(seconds * rate);
    auto drain = [&] {
        ogg_packet op;
        // Must run after each write; pageout hands over only pages that are full enough, so a
        // remainder can wait in the stream.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) page();
            }
        }
    };
    for (int at = 0; at < frames; at += 1024) {
        // The last chunk may be shorter: 22050 frames make 21 chunks of 1024 and one of 546.
        int n = std::min(1024, frames - at);
        float** buf = vorbis_analysis_buffer(&vd, n);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i) buf[c][i] = 0.25f * std::sin(float(at + i) * 2 * 3.14159265f * 440 / rate);
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing zero frames marks the end of the input, which lets the encoder release its last
    // blocks.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) page();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace fixture
