// Presence rules on top of protobuf: int32 fields are set before writing so a 0 is sent, and a known field
// that arrives with another wire type fails the decode instead of vanishing as an unknown field.
#include "services/ProtoDataUtility.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <memory>

namespace cardeloom {

using google::protobuf::FieldDescriptor;

std::string ProtoDataUtility::Serialize(const google::protobuf::Message& message) {
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    const auto* descriptor = copy->GetDescriptor();
    const auto* reflection = copy->GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32 && !field->is_repeated() &&
            !reflection->HasField(*copy, field))
            reflection->SetInt32(copy.get(), field, 0);
    }
    return copy->SerializeAsString();
}

bool ProtoDataUtility::Decode(std::string_view bytes, google::protobuf::Message& out) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    if (!out.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return false;
    const auto* descriptor = out.GetDescriptor();
    const auto& unknown = out.GetReflection()->GetUnknownFields(out);
    for (int i = 0; i < unknown.field_count(); ++i)
        if (descriptor->FindFieldByNumber(unknown.field(i).number())) return false;
    out.DiscardUnknownFields();
    return true;
}

}  // namespace cardeloom
