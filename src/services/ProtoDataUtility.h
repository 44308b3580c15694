// The storage service's message codec: every int32 field is written, 0 included; a text field only when it
// is set; unknown field numbers are skipped when reading, and anything malformed decodes as none.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "Survey.pb.h"
#include "SurveyStorage.pb.h"

namespace cardeloom {

class ProtoDataUtility {
public:
    static std::string Serialize(const google::protobuf::Message& message);

    template <class T>
    static std::optional<T> Deserialize(std::string_view bytes) {
        T message;
        if (!Decode(bytes, message)) return std::nullopt;
        return message;
    }

private:
    // False for truncated bytes, bad lengths or tags, or a known field number sent with the wrong wire type.
    static bool Decode(std::string_view bytes, google::protobuf::Message& out);
};

}  // namespace cardeloom
