/*
 * Checks how the catalogue of local models is found and parsed, and how the current model and its
 * files are picked from it. Tests write catalogues below the home directory, as JSON or as a
 * property list, then ask the manager, which keeps a successful answer in cachedModels. ids()
 * drops that answer before asking, while a direct call may return it. The tests of model paths
 * fill cachedModels themselves, so that no catalogue file is involved.
 */
#include "config/Settings.h"
#include "local_asr/AvailableModelsManager.h"
#include "local_asr/ModelPathManager.h"
#include "support/LogCapture.h"
#include "support/Testing.h"
#include "util/Files.h"
#include "util/Json.h"

#include <QDir>

namespace norvi {
namespace {

using namespace testing;

constexpr auto kUserCatalogue = ".local/share/lumora/available_models.json";

// A complete entry for tests to damage. Only its second file is required, and its install path has
// the macOS form, which resolves to a folder below the data directory.
AvailableModel model(const QString& id)
{
    return {.id = id,
            .sizeMb = 3,
            .files = {{"notes.txt", "https://models.example/n", 0.5, false},
                      {"encoder.onnx", "https://models.example/e", 2, true}},
            .installPath = "~/Library/Application Support/lumora/models/" + id,
            .requirements = {"14.6", 4}};
}

QByteArray catalogueOf(const Json& models)
{
    return encodeJson({{"models", models}});
}

// Turns JSON into property list XML by recursion: {"a": true} becomes
// <dict><key>a</key><true/></dict>. Text is inserted unescaped, so keys and strings must not
// contain XML special characters.
QByteArray toPlist(const Json& value)
{
    QByteArray inner;
    if (value.is_structured()) {
        for (const auto& item : value.items()) {
            if (value.is_object())
                inner += "<key>" + QByteArray::fromStdString(item.key()) + "</key>";
            inner += toPlist(item.value());
        }
    } else if (value.is_boolean()) {
        return '<' + encodeJson(value) + "/>";
    } else {
        inner = value.is_string() ? value.get<QString>().toUtf8() : encodeJson(value);
    }
    // For strings and arrays the JSON type name is already the tag; objects and numbers need their
    // own.
    const QByteArray tag = value.is_object()   ? "dict"
                           : value.is_number() ? (value.is_number_float() ? "real" : "integer")
                                               : value.type_name();
    return '<' + tag + '>' + inner + "</" + tag + '>';
}

class Catalogue : public Test {
protected:
    // Some places are looked up relative to the current directory. The members are built before
    // this runs, which is fine because the search starts with the first question, not in the
    // constructor.
    Catalogue() { QDir::setCurrent(QDir::homePath()); }

    QStringList ids()
    {
        catalogue.cachedModels.reset();
        QStringList ids;
        for (const AvailableModel& entry : catalogue.getAvailableModels())
            ids << entry.id;
        return ids;
    }

    LogCapture log;
    Settings settings;
    AvailableModelsManager catalogue{QDir::homePath() + "/bundle"};
    ModelPathManager paths{catalogue, settings};
    const QString root = dataDirectory() + "/models";
};

TEST_F(Catalogue, TheProgramsOwnListsAModelWithAllItsFiles)
{
    const auto models = AvailableModelsManager().getAvailableModels();
    ASSERT_THAT(models, SizeIs(1));
    EXPECT_EQ(models[0].resolvedInstallPath(), root + '/' + models[0].id);
    EXPECT_THAT(models[0].files, Each(Field(&ModelFile::url, HasText("https://"))));
}

TEST_F(Catalogue, TheFirstPlaceWithOneWinsAndIsCached)
{
    EXPECT_THAT(ids(), IsEmpty());
    // One line for each place searched: four JSON files and the property list. Finding nothing is
    // not cached, so a catalogue that appears later is still noticed.
    EXPECT_EQ(log.text().count("(存在: false)"), 5);
    EXPECT_FALSE(catalogue.cachedModels);

    writeHomeFile("scripts/packages.txt", "");
    // Runs from the lowest rank to the highest. Earlier files stay in place, so each new one has
    // to win over them.
    for (const QString place :
         {kUserCatalogue, "lumora/localASR/available_models.json",
          "src/norvi/resources/localASR/available_models.json", "bundle/localASR/available_models.json"}) {
        writeHomeFile(place, catalogueOf(Json::array({model(place)})));
        EXPECT_THAT(ids(), ElementsAre(place));
    }
    writeHomeFile("bundle/AvailableModels.plist", "<plist><dict><key>models</key><array/></dict></plist>");
    // The property list now ranks first but holds no models. This call still gets the one cached
    // model; ids() clears the cache and sees the empty list, which counts as found.
    EXPECT_THAT(catalogue.getAvailableModels(), SizeIs(1));
    EXPECT_THAT(ids(), IsEmpty());
}

TEST_F(Catalogue, ADamagedOneIsLoggedAndPassedOver)
{
    writeHomeFile(kUserCatalogue, catalogueOf(Json::array({model("user")})));
    writeHomeFile("bundle/AvailableModels.plist", "<plist><dict><key>mod");
    const QByteArray good = catalogueOf({model("a"), model("b")});
    // Cut short, not an object, a required key renamed, and a fractional number where a whole one
    // is needed. With each of them the search goes on to the user's catalogue.
    const QByteArrayList damaged{good.first(50), "[]", QByteArray(good).replace("install_path", "path"),
                                 QByteArray(good).replace("\"size_mb\":3", "\"size_mb\":3.5")};
    for (const QByteArray& content : damaged) {
        writeHomeFile("bundle/localASR/available_models.json", content);
        EXPECT_THAT(ids(), ElementsAre("user")) << content.data();
    }
    // ids() searches afresh in every round, so both broken files are reported once per round.
    EXPECT_EQ(log.text().count("加载配置失败"), damaged.size());
    EXPECT_EQ(log.text().count("加载 plist 失败"), damaged.size());
}

TEST_F(Catalogue, InAPropertyListABadEntryCostsOnlyItself)
{
    // Missing speed or memory needs cost the whole model, whereas a file without "required" costs
    // just that file.
    Json models{model("whole"), model("slow"), model("one file"), model("undemanding")};
    models[1].erase("speed");
    models[2]["files"][0].erase("required");
    models[3]["requirements"].erase("min_ram_gb");
    writeHomeFile("bundle/AvailableModels.plist", "<plist>" + toPlist({{"models", models}}) + "</plist>");

    AvailableModel oneFile = model("one file");
    oneFile.files.erase(oneFile.files.begin());
    EXPECT_THAT(catalogue.getAvailableModels(), ElementsAre(model("whole"), oneFile));
    // Two models are dropped, but only one of them with this message.
    EXPECT_EQ(log.text().count("模型字典缺少必需字段"), 1);
}

TEST_F(Catalogue, AnEntryWhoseFileWouldLeaveItsFolderIsRefusedAlone)
{
    for (const QString name : {"../../.bashrc", "/etc/passwd", "..", "a/b"}) {
        Json models{model("before"), model("unsafe"), model("after")};
        models[1]["files"][1]["name"] = name;
        writeHomeFile("bundle/localASR/available_models.json", catalogueOf(models));
        writeHomeFile("bundle/AvailableModels.plist", "<plist>" + toPlist({{"models", models}}) + "</plist>");
        EXPECT_THAT(ids(), ElementsAre("before", "after")) << name.toStdString();
        // The property list outranks the JSON file, so it has to go before the second question can
        // reach the JSON. Four names through two formats make the eight messages counted below.
        QFile::remove(QDir::homePath() + "/bundle/AvailableModels.plist");
        EXPECT_THAT(ids(), ElementsAre("before", "after")) << name.toStdString();
    }
    EXPECT_EQ(log.text().count(R"(模型 "unsafe" 的文件名不安全，已跳过: )"), 8);
    EXPECT_THAT(log.text(), HasText(R"(已跳过: "../../.bashrc")"));
}

TEST_F(Catalogue, AnInstallPathIsResolvedForThisSystem)
{
    EXPECT_EQ(AvailableModel{.installPath = "~/models/a"}.resolvedInstallPath(),
              QDir::homePath() + "/models/a");
    EXPECT_EQ(AvailableModel{.installPath = "/opt/a"}.resolvedInstallPath(), "/opt/a");
}

TEST_F(Catalogue, EachModelFileNameCountsAsInstalledAndTheQuantisedIsPreferred)
{
    catalogue.cachedModels = {model("a")};
    EXPECT_FALSE(model("a").isInstalled());
    // With nothing installed, the path falls back to the required file of the model. notes.txt is
    // optional and so is not reported missing.
    EXPECT_EQ(paths.modelFilePath(), root + "/a/encoder.onnx");
    EXPECT_THAT(paths.checkModelFiles(), ElementsAre("encoder.onnx"));

    // Goes from the least to the most preferred name while the earlier files remain, so each new
    // file must take over. Three files of half a megabyte give the 1.5 below.
    for (const QString name : {"encoder.onnx", "model.onnx", "model_quant.onnx"}) {
        ASSERT_TRUE(writePrivateFile(root + "/a/" + name, QByteArray(512 * 1024, 0)));
        EXPECT_TRUE(model("a").isInstalled());
        EXPECT_EQ(paths.modelFilePath(), root + "/a/" + name);
    }
    EXPECT_THAT(paths.checkModelFiles(), IsEmpty());
    EXPECT_EQ(paths.totalModelSizeMB(), 1.5);
}

TEST_F(Catalogue, TheCurrentModelIsTheStoredOneThenAnInstalledOneThenTheFirst)
{
    EXPECT_EQ(paths.modelFilePath(), root + "/default/model.onnx");
    EXPECT_THAT(paths.checkModelFiles(), ElementsAre("配置文件中没有找到模型定义"));

    catalogue.cachedModels = {model("first"), model("installed"), model("stored")};
    // Nothing is stored or installed yet, so the current model is the first, and its folder is
    // created.
    ASSERT_TRUE(paths.setupModelDirectories());
    EXPECT_TRUE(QDir(root).exists("first"));

    ASSERT_TRUE(writePrivateFile(root + "/installed/model.onnx", ""));
    // The stored path decides by its folder name, even though no file exists there. An unknown
    // folder, or a path without one, falls through to the installed model, for which an empty file
    // is enough.
    for (const auto& [path, id] : {std::pair{root + "/stored/model.onnx", "stored"},
                                   {root + "/unknown/model.onnx", "installed"},
                                   {"model.onnx", "installed"}}) {
        settings.set(kLocalModelPath, path);
        EXPECT_EQ(paths.getCurrentModel()->id, id);
    }
}

} // namespace
} // namespace norvi
