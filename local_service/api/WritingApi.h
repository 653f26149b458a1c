#pragma once

#include "local_service/http/Router.h"

namespace norvi::local {

class GroupApi;
class LanguageModel;
class Recognizer;

/// The calls that the language model answers: rewriting, translation and the assistant.
class WritingApi {
public:
    WritingApi(GroupApi& groups, Recognizer& recognizer, LanguageModel& model);

    void addRoutes(Router& router);

private:
    void rewrite(const Call& call);
    void translate(const Call& call);
    void assist(const Call& call);
    void answerWithModel(const Call& call, const QString& instructions, const QString& text);

    GroupApi& m_groups;
    Recognizer& m_recognizer;
    LanguageModel& m_model;
};

} // namespace norvi::local
