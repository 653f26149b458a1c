// An expression. Gives a history page that has no update function the least one.
(() => {
    window.updateHistoryData ??= data => {
        console.log("[注入函数] 收到数据更新:", data);
        window.currentData = data;
        if (typeof window.originalUpdateHistoryData === "function")
            window.originalUpdateHistoryData(data);

        const container = document.getElementById("sessions-container");
        const emptyState = document.getElementById("empty-state");
        if (!container || !emptyState)
            return;
        const count = data.completedSessions?.length;
        emptyState.style.display = count ? "none" : "flex";
        container.replaceChildren();
        if (count) {
            const line = container.appendChild(document.createElement("div"));
            line.style.cssText = "padding: 20px; color: white;";
            line.textContent = `已加载 ${count} 条录音记录`;
        }
    };
    return "injected";
})()
