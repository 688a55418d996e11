// The current locale and the installed locales.
#include "config/configuration_service.h"
#include "runtime/string_list.h"

_ZOVStringList* _ZOVConfigurationService::installedLocales() {
    if (!installedLocaleList) installedLocaleList = new _ZOVStringList();
    return installedLocaleList;
}

ZOVStatus _ZOVConfigurationService::setLocale(const std::string& locale) {
    if (installedLocales()->indexOfString(locale) == _ZOVStringList::notFound) {
        log(ZOV_LOG_WARNING, "%s", "Cannot set locale to \"%s\" because it is not in the list of installed locales",
            locale.c_str());
        return ZOV_ERR_UNAVAILABLE;
    }
    locale_ = locale;
    return ZOV_OK;
}

ZOVStatus _ZOVConfigurationService::setInstalledLocales(_ZOVStringList* list) {
    if (list == installedLocaleList) return ZOV_OK;
    log(ZOV_LOG_INFO, nullptr, "Setting insalled locales");
    if (installedLocaleList) installedLocaleList->release();
    list->retain();
    installedLocaleList = list;
    if (list->indexOfString(locale_) == _ZOVStringList::notFound && list->count() > 0) {
        std::string first = list->stringAtIndex(0);
        log(ZOV_LOG_INFO, "%s <- %s",
            "Changing locale to \"%s\" because old locale \"%s\" is not in the new list of installed languages",
            first.c_str(), locale_.c_str());
        setLocale(first);
    }
    return ZOV_OK;
}
