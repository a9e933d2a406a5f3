/*
 * Turns a generate or transform command line into options, reads the named table into the
 * workspace's current slot and generates its stylesheet. parseGenerateOptions comes first, then
 * loadTable, then generate; loadAndGenerate runs the last two in order and stops if the table
 * fails to load.
 */
#include "generate_options.h"

#include "documents/workspace.h"
#include "tvktool_commands.h"

GenerationOutcome generate(bool production)
{
    if (!production)
        return generateXSLCode(false);
    // The guard exists only while the production stylesheet is generated; the preview path never
    // creates one.
    ProductionRunGuard output;
    return generateXSLCode(true);
}

std::optional<GenerateOptions> parseGenerateOptions(const QStringList &args)
{
    GenerateOptions options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--production")) {
            options.production = true;
        } else if (args[i] == QLatin1String("--rows-index") && i + 1 < args.size()) {
            bool ok = false;
            const int index = args[++i].toInt(&ok);
            if (!ok || index < 0 || index > 4)
                return std::nullopt;
            options.rowsIndex = index;
        } else if (options.tablePath.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            options.tablePath = args[i];
        } else {
            return std::nullopt;
        }
    }
    if (options.tablePath.isEmpty())
        return std::nullopt;
    return options;
}

bool loadTable(const GenerateOptions &options)
{
    if (!loadTableFile(options.tablePath))
        return false;
    if (options.rowsIndex)
        workspace().current().rowLimitIndex = *options.rowsIndex;
    return true;
}

std::optional<GenerationOutcome> loadAndGenerate(const GenerateOptions &options)
{
    if (!loadTable(options))
        return std::nullopt;
    return generate(options.production);
}
